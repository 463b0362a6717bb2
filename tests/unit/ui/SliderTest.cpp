#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/ui/Slider.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::ui {
namespace {

struct UiSlider : test::UiFixture {
    // The base fixture is built before these members, so the engine is ready here.
    Slider& slider = engine.CreateRoot("slider").AddComponent<Slider>();
    std::vector<float> seen;
    UiSlider() {
        slider.onValueChanged.AddListener([this](float v) { seen.push_back(v); });
    }
};

TEST_F(UiSlider, SetValueClampsThenRoundsHalvesToEven) {
    struct Case {
        float min, max;
        bool whole;
        float input, stored;
    };
    const Case cases[] = {
        {0, 1, false, -3.f, 0.f}, {0, 1, false, 4.f, 1.f},   {0, 1, false, 0.25f, 0.25f},
        {0, 10, true, 2.4f, 2.f}, {0, 10, true, 2.6f, 3.f},  {0, 10, true, 2.5f, 2.f},
        {0, 10, true, 3.5f, 4.f}, {0, 10, true, 12.f, 10.f}, {-5, -1, true, -7.f, -5.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "[" << c.min << "," << c.max << "] whole=" << c.whole << " in=" << c.input);
        Slider& s = engine.CreateRoot("s").AddComponent<Slider>();
        s.SetMaxValue(c.max);
        s.SetMinValue(c.min);
        s.SetWholeNumbers(c.whole);
        s.SetValue(c.input);
        EXPECT_EQ(s.value(), c.stored);
    }
}

TEST_F(UiSlider, HandlerRunsOnceAtOnceAndOnlyOnARealChange) {
    slider.SetValue(0.5f);
    EXPECT_EQ(seen, std::vector<float>{0.5f}) << "before any frame";
    slider.SetValue(0.5f);
    slider.SetValue(7.f);  // stored as 1
    slider.SetValue(9.f);  // still 1: no change
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.f}));
    // NaN is ignored: the value stays 1 and nothing is notified.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider.value(), 1.f);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiSlider, RangeChangesReapplyTheValueAndNotifyOnceWhenItMoves) {
    slider.SetMaxValue(10.f);
    slider.SetValue(8.f);
    seen.clear();

    slider.SetMaxValue(5.f);
    EXPECT_EQ(slider.value(), 5.f);
    EXPECT_EQ(seen, std::vector<float>{5.f});

    slider.SetMaxValue(20.f);  // value stays inside
    slider.SetMinValue(0.f);   // same as before
    EXPECT_EQ(seen.size(), 1u);

    // The 5 is pushed up to 6.5 and notified; whole numbers then round it to the even 6.
    // Normalized, (6 - 6.5) / (20 - 6.5) is negative, so it reads as 0.
    slider.SetMinValue(6.5f);
    slider.SetWholeNumbers(true);  // 6.5 rounds to 6, outside the range as the engine allows
    EXPECT_EQ(seen, (std::vector<float>{5.f, 6.5f, 6.f}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.f);
}

TEST_F(UiSlider, WithoutNotifyStoresSilentlyButCountsAsAChange) {
    const auto before = slider.changeVersion();
    slider.SetValueWithoutNotify(0.75f);
    EXPECT_EQ(slider.value(), 0.75f);
    EXPECT_TRUE(seen.empty());
    EXPECT_GT(slider.changeVersion(), before);
    slider.SetMaxValue(2.f);
    // A quarter of the way from 0 to 2 is 0.5.
    slider.SetNormalizedValue(0.25f);
    EXPECT_EQ(slider.value(), 0.5f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
}

}  // namespace
}  // namespace zarvo::ui
