// Listens to the push-messaging client's two events and writes each to the log. The handlers run
// on whatever thread the client reports on: they only log, and use nothing of the component, so
// they stay valid after it is gone.
#pragma once

#include "platform/engine/Component.h"
#include "platform/push/PushMessaging.h"

namespace zarvo {

class PushNotificationManager : public engine::Behaviour<PushNotificationManager> {
  public:
    void Start() override;

    // The token itself never reaches the log.
    static void OnTokenReceived(const void* sender, const push::TokenReceivedEventArgs& token);
    static void OnMessageReceived(const void* sender, const push::MessageReceivedEventArgs& e);
};

}  // namespace zarvo
