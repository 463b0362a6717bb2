/*
 * Checks that one layout update switches a single layout group of the object off and on again: the
 * vertical one if present, else the horizontal one, else nothing. The groups are wrapped so that
 * they write their switches into a journal, which is compared with the order expected for each
 * combination of groups. A last test uses a plain group with a layout system and checks that the
 * switch leaves the layout due for a new pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/LayoutUpdate.h"
#include "platform/engine/Engine.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace zarvo::test {
namespace {

// A layout group that notes every switch it is told of, after doing what the group does.
template <class Group>
class Noting : public Group {
  public:
    // The journal is borrowed, so it has to outlive the group. The first letter of the tag is what
    // the test later counts by.
    Noting(std::vector<std::string>* journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    void OnEnable() override {
        Group::OnEnable();
        journal_->push_back(tag_ + ":on");
    }
    void OnDisable() override {
        Group::OnDisable();
        journal_->push_back(tag_ + ":off");
    }

  private:
    std::vector<std::string>* journal_;
    std::string tag_;
};

// Both orders of adding are listed because the preference for the vertical group must not depend
// on which component came first.
enum class Groups { Vertical, Horizontal, VerticalThenHorizontal, HorizontalThenVertical, None };

struct Case {
    const char* name;
    Groups groups;
    std::vector<std::string> expected;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

struct LayoutUpdate : ::testing::TestWithParam<Case> {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Object& object = engine.CreateRoot("column");
    // Stays null when the case adds no such group, and the test then skips the checks for it.
    ui::VerticalLayoutGroup* vertical = nullptr;
    ui::HorizontalLayoutGroup* horizontal = nullptr;

    void AddVertical() {
        vertical = &object.AddComponent<Noting<ui::VerticalLayoutGroup>>(&journal, "V");
    }
    void AddHorizontal() {
        horizontal = &object.AddComponent<Noting<ui::HorizontalLayoutGroup>>(&journal, "H");
    }
};

TEST_P(LayoutUpdate, SwitchesTheVerticalGroupElseTheHorizontalOffAndOnAgain) {
    switch (GetParam().groups) {
        case Groups::Vertical:
            AddVertical();
            break;
        case Groups::Horizontal:
            AddHorizontal();
            break;
        case Groups::VerticalThenHorizontal:
            AddVertical();
            AddHorizontal();
            break;
        case Groups::HorizontalThenVertical:
            AddHorizontal();
            AddVertical();
            break;
        case Groups::None:
            break;
    }
    auto& updater = object.AddComponent<zarvo::LayoutUpdate>();
    engine.Frame();
    // Drops what the groups reported while they were added and started, so the journal holds just
    // the switches made by the update.
    journal.clear();
    // Read after the start-up frame, so the later difference comes from the update alone. The 0
    // for a missing group is never compared.
    const auto verticalBefore = vertical ? vertical->changeVersion() : 0;
    const auto horizontalBefore = horizontal ? horizontal->changeVersion() : 0;

    updater.UpdateLayout();

    EXPECT_EQ(journal, GetParam().expected);
    // Each switch also counts as a change of the group, and it ends switched on.
    const auto switches = [&](char tag) {
        // Counts by the first letter: for {"V:off", "V:on"} it gives 2 for 'V' and 0 for 'H', so
        // with both groups present the horizontal one's version must not move. The cast makes the
        // signed count comparable with the unsigned version.
        return static_cast<std::uint64_t>(std::count_if(
            journal.begin(), journal.end(), [tag](const std::string& e) { return e[0] == tag; }));
    };
    if (vertical) {
        EXPECT_TRUE(vertical->enabled);
        EXPECT_EQ(vertical->changeVersion() - verticalBefore, switches('V'));
    }
    if (horizontal) {
        EXPECT_TRUE(horizontal->enabled);
        EXPECT_EQ(horizontal->changeVersion() - horizontalBefore, switches('H'));
    }
}

// With both groups the expected journal is the same for either order, and with no group the update
// must simply do nothing.
INSTANTIATE_TEST_SUITE_P(
    LayoutUpdate, LayoutUpdate,
    ::testing::Values(Case{"VerticalOnly", Groups::Vertical, {"V:off", "V:on"}},
                      Case{"HorizontalOnly", Groups::Horizontal, {"H:off", "H:on"}},
                      Case{"BothVerticalFirst", Groups::VerticalThenHorizontal, {"V:off", "V:on"}},
                      Case{
                          "BothHorizontalFirst", Groups::HorizontalThenVertical, {"V:off", "V:on"}},
                      Case{"Neither", Groups::None, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The real groups mark the layout for a new pass when switched.
TEST(LayoutUpdatePass, MarksTheLayoutDueThroughTheGroup) {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    ui::LayoutSystem layout{engine};
    engine.facilities().layout = &layout;
    auto& object = engine.CreateRoot("row");
    object.AddComponent<ui::HorizontalLayoutGroup>();
    auto& updater = object.AddComponent<zarvo::LayoutUpdate>();
    engine.Frame();
    // The layout must be settled here, or the last check would pass without the update having done
    // anything.
    ASSERT_FALSE(layout.dirty());
    updater.UpdateLayout();
    EXPECT_TRUE(layout.dirty());
}

}  // namespace
}  // namespace zarvo::test
