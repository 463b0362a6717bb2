#include "Scripts/Managers/PushNotificationManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace zarvo {

void PushNotificationManager::Start() {
    push::PushMessaging* client = engine().facilities().push;
    if (!client) return;
    client->AddTokenReceived(&PushNotificationManager::OnTokenReceived);
    client->AddMessageReceived(&PushNotificationManager::OnMessageReceived);
}

void PushNotificationManager::OnTokenReceived(const void*, const push::TokenReceivedEventArgs&) {
    engine::Log::Info("Received a registration token.");
}

void PushNotificationManager::OnMessageReceived(const void*,
                                                const push::MessageReceivedEventArgs& e) {
    engine::Log::Info("Received a new message from: " + e.Message.From.value_or(""));
}

}  // namespace zarvo
