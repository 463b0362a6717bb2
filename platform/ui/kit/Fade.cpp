/*
 * Steps the group's alpha once a frame from the elapsed step-clock time, so the pace does not
 * depend on the frame rate. The group is looked up again after each wait, as it may have gone
 * meanwhile.
 */
#include "platform/ui/kit/Fade.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"

namespace zarvo::ui::kit {

engine::Routine FadeAlpha(engine::Ref<CanvasGroup> group, float to, double seconds) {
    CanvasGroup* g = group.get();
    if (!g) co_return;
    const float from = g->alpha;
    const engine::Ticks start = engine::StepClockNow();
    // From 0.25 to 1 at 0.4 seconds takes 0.3.
    const engine::Ticks length = engine::Seconds(std::max(0.0, seconds) * std::fabs(to - from));
    for (;;) {
        const engine::Ticks elapsed = engine::StepClockNow() - start;
        const double t =
            length <= 0 ? 1.0
                        : std::min(1.0, static_cast<double>(elapsed) / static_cast<double>(length));
        g->alpha = t >= 1.0 ? to : from + (to - from) * static_cast<float>(t);
        if (t >= 1.0) co_return;
        co_await engine::NextFrame{};
        g = group.get();
        if (!g) co_return;
    }
}

}  // namespace zarvo::ui::kit
