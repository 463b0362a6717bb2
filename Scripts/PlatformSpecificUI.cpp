/*
 * At start, switches a marked object on or off by device; others stay untouched.
 */
#include "Scripts/PlatformSpecificUI.h"

#include "platform/device/Device.h"
#include "platform/engine/Object.h"

namespace zarvo {

void PlatformSpecificUI::Start() {
    if (isMobile) gameObject().SetActive(device::Device::Current().IsMobilePlatform());
}

}  // namespace zarvo
