// Frames of an app on the real web stack with a hand-moved clock, for the integration harnesses:
// the app's long pauses and watches cost no wall time, and replies arrive at no cost of app time.
#pragma once

#include <chrono>
#include <functional>

#include "app/AppRuntime.h"
#include "platform/engine/Clock.h"

namespace zarvo::test {

// One frame, about a millisecond of wall time for the loopback servers, then the clock moves by
// `step` seconds: only while no web transfer is out, unless `alwaysAdvance` (held replies and
// time-outs then take app time).
void LiveFrame(app::AppRuntime& app, engine::ManualClock& clock, double step,
               bool alwaysAdvance = false);

// Such frames until `done` holds or `realLimit` of wall time runs out; whether it held.
bool LiveFramesUntil(app::AppRuntime& app, engine::ManualClock& clock,
                     const std::function<bool()>& done, double step,
                     std::chrono::milliseconds realLimit);

}  // namespace zarvo::test
