// The builder's screen: the keyword page, the loading panel, the editor page with the page preview,
// the placeholder accounts page, the news windows, the sliding notification and the managers.
#pragma once

#include "platform/engine/Engine.h"

namespace zarvo::screens {

// The size of the phone's screen the app is laid out for, portrait.
inline constexpr float kScreenWidth = 720, kScreenHeight = 1280;
// The page preview's canvas, which the export captures.
inline constexpr float kPageWidth = 1280, kPageHeight = 720;

void BuildBuilderScreen(engine::Engine& engine);

}  // namespace zarvo::screens
