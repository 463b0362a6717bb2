#include <gtest/gtest.h>

#include <string>

#include "Scripts/CopyrightText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LocalTime.h"
#include "platform/ui/Text.h"

namespace zarvo::test {
namespace {

std::string Line(int year) {
    return "\xC2\xA9 " + std::to_string(year) + " Zarvo. All rights reserved";
}

struct CopyrightText : ::testing::Test {
    // Runs once the members are built but before the first frame. Advancing by 3 s from here gives
    // 00:00:01 on 1 January 2027.
    CopyrightText() { clock.calendarAtZero = *engine::ParseLocalDateTime("2026-12-31 23:59:58"); }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Object& object = engine.CreateRoot("rights");
    ui::Text& label = object.AddComponent<ui::Text>();
};

TEST_F(CopyrightText, WritesTheYearItStartedInAndKeepsItWhenTheYearChanges) {
    label.SetText("placeholder");
    object.AddComponent<zarvo::CopyrightText>();
    EXPECT_EQ(label.text(), "placeholder") << "nothing before the component starts";
    engine.Frame();
    EXPECT_EQ(label.text(), Line(2026));

    clock.AdvanceSeconds(3);  // past midnight: a new year
    engine.Frame();
    EXPECT_EQ(label.text(), Line(2026)) << "written once, at start";

    // A component that starts after midnight reads the same clock and sees the new year.
    engine::Object& later = engine.CreateRoot("later rights");
    ui::Text& laterLabel = later.AddComponent<ui::Text>();
    later.AddComponent<zarvo::CopyrightText>();
    engine.Frame();
    EXPECT_EQ(laterLabel.text(), Line(2027));
}

TEST_F(CopyrightText, ALabelChangedLaterStays) {
    object.AddComponent<zarvo::CopyrightText>();
    engine.Frame();
    label.SetText("Changed by hand");
    for (int i = 0; i < 3; ++i) {
        clock.AdvanceSeconds(1);
        engine.Frame();
    }
    EXPECT_EQ(label.text(), "Changed by hand");
}

}  // namespace
}  // namespace zarvo::test
