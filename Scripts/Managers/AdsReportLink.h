// What AdsManager's reports on the SDK's thread may use: the SDK, the frame loop's hand-over and
// a handle of the manager that reads as none once it is gone, never the manager itself. Shared by
// the manager's own files only.
#pragma once

#include <atomic>

#include "Scripts/Managers/AdsManager.h"
#include "platform/engine/HandOver.h"
#include "platform/engine/Ref.h"

namespace zarvo {

struct AdsManager::ReportLink {
    ads::AdsSdk* sdk = nullptr;
    engine::HandOver* handOver = nullptr;
    engine::Ref<AdsManager> manager;  // read in the frame loop only
    // The SDK is started once, even should the consent service report more than once.
    mutable std::atomic<bool> started{false};
};

}  // namespace zarvo
