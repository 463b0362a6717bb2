// The store, device and link components of the builder's screen: the update check, the launch
// count and review request, the connectivity watch with its alert window, the push-message log,
// and the link controls at the foot of the keyword page.
#pragma once

#include "platform/engine/Engine.h"

namespace zarvo::screens {

void BuildDeviceServices(engine::Engine& engine, engine::Object& canvas,
                         engine::Object& keywordsPage);

}  // namespace zarvo::screens
