#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "Scripts/CopyrightText.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace zarvo::test {
namespace {

int LocalYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

struct CopyrightText : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Object& object = engine.CreateRoot("rights");
    ui::Text& label = object.AddComponent<ui::Text>();
};

TEST_F(CopyrightText, WritesTheRightsLineWithTheLocalYearAtStart) {
    label.SetText("placeholder");
    object.AddComponent<zarvo::CopyrightText>();
    EXPECT_EQ(label.text(), "placeholder") << "nothing before the component starts";
    engine.Frame();
    EXPECT_EQ(label.text(),
              "\xC2\xA9 " + std::to_string(LocalYear()) + " Zarvo. All rights reserved");
}

TEST_F(CopyrightText, WritesOnlyOnceSoALaterLabelStays) {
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
