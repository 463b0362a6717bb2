#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace zarvo::ui::test {

// An engine on a clock that moves only when told.
struct UiFixture : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine engine{clock};

    void Tick(double seconds) {
        clock.AdvanceSeconds(seconds);
        engine.Frame();
    }
};

}  // namespace zarvo::ui::test
