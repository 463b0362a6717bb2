#include "Scripts/Managers/InAppUpdateManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/AppStore.h"

namespace zarvo {

using engine::Log;

void InAppUpdateManager::Start() {
    // A composition without a store has nothing to ask.
    store::AppStore* appStore = engine().facilities().store;
    if (!appStore) return;
    appUpdateManager = appStore->CreateUpdateClient();
    StartCoroutine(CheckForUpdate());
}

void InAppUpdateManager::StartImmediateUpdate() {
    if (!appUpdateInfo) return;
    StartCoroutine(StartUpdate({store::UpdateKind::Immediate, false}));
}

void InAppUpdateManager::StartFlexibleUpdate() {
    if (!appUpdateInfo) return;
    StartCoroutine(StartUpdate({store::UpdateKind::Flexible, false}));
}

engine::Routine InAppUpdateManager::CheckForUpdate() {
    const store::UpdateInfoOperation check = appUpdateManager->RequestUpdateInfo();
    // The predicate points at the step's own local: g++ 12 destroys a co_await operand's
    // temporaries twice, so they must hold nothing with a destructor (a shared state, say).
    co_await engine::WaitUntil([op = &check] { return op->IsDone(); });
    if (!check.IsSuccessful()) {
        Log::Error("Error checking for update: " + store::Name(check.error()));
        co_return;
    }
    appUpdateInfo = *check.result();
    if (appUpdateInfo->availability == store::UpdateAvailability::UpdateAvailable) {
        Log::Info("Update is available, starting update flow.");
        StartImmediateUpdate();
    } else {
        Log::Info("No update available.");
    }
}

engine::Routine InAppUpdateManager::StartUpdate(store::UpdateOptions appUpdateOptions) {
    const store::UpdateRequest request =
        appUpdateManager->StartUpdate(*appUpdateInfo, appUpdateOptions);
    // The done flag is read at once, then once a frame.
    while (!request.IsDone()) co_await engine::NextFrame{};
    // The information kept from the check decides, not a fresh one.
    if (appUpdateInfo->availability != store::UpdateAvailability::UpdateAvailable) co_return;
    const store::CompleteOperation completion = appUpdateManager->CompleteUpdate();
    co_await engine::WaitUntil([op = &completion] { return op->IsDone(); });
    if (completion.error() != store::UpdateError::NoError)
        Log::Error("Error completing update: " + store::Name(completion.error()));
}

}  // namespace zarvo
