#include "Scripts/Managers/SlidingNotifyManager.h"

#include "platform/engine/Log.h"

namespace zarvo {

engine::Ref<SlidingNotifyManager> SlidingNotifyManager::instance;

void SlidingNotifyManager::Awake() {
    instance = engine::Ref<SlidingNotifyManager>(this);
}

void SlidingNotifyManager::Report(const std::string& title, const std::string& description) {
    SlidingNotifyManager* holder = instance.get();
    ui::kit::SlidingNotification* note = holder ? holder->notificationManager.get() : nullptr;
    if (!note) {
        engine::Log::Error("No notification to show: " + title + ": " + description);
        return;
    }
    note->Title = title;
    note->Description = description;
    note->Refresh();
    note->Open();
}

}  // namespace zarvo
