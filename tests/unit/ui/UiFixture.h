#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/LayoutSystem.h"

namespace zarvo::ui::test {

// An engine on a clock that moves only when told, with a layout system in its record.
struct UiFixture : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    LayoutSystem layout{engine};

    UiFixture() { engine.facilities().layout = &layout; }
    // The objects go while the layout system they tell still exists.
    ~UiFixture() override { engine.DestroyAll(); }

    void Tick(double seconds) {
        clock.AdvanceSeconds(seconds);
        engine.Frame();
    }
};

}  // namespace zarvo::ui::test
