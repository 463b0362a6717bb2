/*
 * Sets a marked object's active state once, at start, and leaves unmarked objects alone.
 */
#include "Scripts/PlatformSpecificUI.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace zarvo {

void PlatformSpecificUI::Start() {
    if (isMobile) gameObject().SetActive(engine().facilities().device->IsMobilePlatform());
}

}  // namespace zarvo
