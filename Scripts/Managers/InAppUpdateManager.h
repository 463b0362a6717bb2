// Asks the store once, at start, whether a newer version is published, and runs the immediate
// update flow when one is. Every outcome goes to the log only.
#pragma once

#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/store/StoreCodes.h"
#include "platform/store/UpdateClient.h"

namespace zarvo {

class InAppUpdateManager : public engine::Behaviour<InAppUpdateManager> {
  public:
    InAppUpdateManager() = default;
    // A copy starts without a client or update information of its own.
    InAppUpdateManager(const InAppUpdateManager& other) : Behaviour(other) {}

    std::unique_ptr<store::UpdateClient> appUpdateManager;
    std::optional<store::UpdateInfo> appUpdateInfo;

    void Start() override;

    void StartImmediateUpdate();
    void StartFlexibleUpdate();

  private:
    engine::Routine CheckForUpdate();
    engine::Routine StartUpdate(store::UpdateOptions appUpdateOptions);
};

}  // namespace zarvo
