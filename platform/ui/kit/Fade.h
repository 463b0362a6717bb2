// Fading a canvas group, as a timed step on the engine clock.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"

namespace zarvo::ui::kit {

// Moves the group's alpha to `to` at a steady pace, a full sweep between 0 and 1 taking
// `seconds`; a part of a sweep takes its part of the time. Ends at once without a group, and
// at its next frame when the group is gone.
engine::Routine FadeAlpha(engine::Ref<CanvasGroup> group, float to, double seconds);

}  // namespace zarvo::ui::kit
