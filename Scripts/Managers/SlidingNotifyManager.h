// Holds the screen's one sliding notification; every report of the builder and the accounts goes
// through it.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/kit/SlidingNotification.h"

namespace zarvo {

class SlidingNotifyManager : public engine::Behaviour<SlidingNotifyManager> {
  public:
    engine::Ref<ui::kit::SlidingNotification> notificationManager;

    static engine::Ref<SlidingNotifyManager> instance;

    void Awake() override;
    void Remap(const engine::RefMap& map) override { map(notificationManager); }

    // The four steps of every report, on the holder published now: title, description, refresh,
    // open. Without a holder the report goes to the log as an error line instead.
    static void Report(const std::string& title, const std::string& description);
};

}  // namespace zarvo
