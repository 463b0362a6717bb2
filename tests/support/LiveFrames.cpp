/*
 * Steps the app against real web transfers; LiveFramesUntil measures its limit on the steady
 * clock, since the app's clock can stand still meanwhile.
 */
#include "tests/support/LiveFrames.h"

#include <thread>

#include "platform/http/WebClient.h"

namespace zarvo::test {

void LiveFrame(app::AppRuntime& app, engine::ManualClock& clock, double step, bool alwaysAdvance) {
    app.engine().Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Checked after the frame, so a transfer started in it already holds the clock.
    if (alwaysAdvance || app.web().active() == 0) clock.AdvanceSeconds(step);
}

bool LiveFramesUntil(app::AppRuntime& app, engine::ManualClock& clock,
                     const std::function<bool()>& done, double step,
                     std::chrono::milliseconds realLimit) {
    const auto until = std::chrono::steady_clock::now() + realLimit;
    // No frame runs if `done` holds already.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        LiveFrame(app, clock, step);
    }
    return true;
}

}  // namespace zarvo::test
