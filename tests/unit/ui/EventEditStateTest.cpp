// The edit state the event system leaves on input fields for the renderer: who has the keyboard,
// the caret and the selection, and the placeholder out of the caret's way.
#include <gtest/gtest.h>

#include <cstddef>
#include <tuple>

#include "platform/ui/Text.h"
#include "tests/unit/ui/EventFixture.h"

namespace zarvo::ui {
namespace {

using State = std::tuple<bool, std::size_t, std::size_t, std::size_t>;  // focused, caret, selection

State StateOf(const InputField& f) {
    return {f.focused(), f.caretIndex(), f.selectionRange().first, f.selectionRange().second};
}

struct UiEventEditState : test::EventFixture {
    engine::Object& canvas = Root("Canvas");
    InputField& first = FieldAt(canvas, "First", 0, 0, 720, 80);
    InputField& second = FieldAt(canvas, "Second", 0, 100, 720, 80);
    Text& hint = first.gameObject().AddChild("Hint").AddComponent<Text>();

    UiEventEditState() { first.placeholder = &hint; }
};

constexpr Mods kShift{.shift = true};
constexpr Mods kCtrl{.ctrl = true};

TEST_F(UiEventEditState, TheFocusedFieldShowsWhereTheCaretAndSelectionAre) {
    EXPECT_TRUE(hint.enabled);
    Click(10, 10);
    EXPECT_EQ(StateOf(first), State(true, 0, 0, 0));
    EXPECT_FALSE(hint.enabled) << "the caret, not the placeholder, while focused";

    Type("h\xC3\xA9llo");  // "héllo": é is two bytes
    EXPECT_EQ(StateOf(first), State(true, 6, 6, 6));
    Press(Key::Left);
    EXPECT_EQ(StateOf(first), State(true, 5, 5, 5));
    Press(Key::Left, kShift);
    Press(Key::Left, kShift);
    EXPECT_EQ(StateOf(first), State(true, 3, 3, 5))
        << "the selection runs from the caret to the anchor";
    Type("EL");
    EXPECT_EQ(StateOf(first), State(true, 5, 5, 5));
    Press(Key::A, kCtrl);
    EXPECT_EQ(StateOf(first), State(true, 6, 0, 6));
    Press(Key::Right);
    EXPECT_EQ(StateOf(first), State(true, 6, 6, 6));

    first.SetText("hi");  // code shortens the text under the caret
    Press(Key::Left);
    EXPECT_EQ(StateOf(first), State(true, 1, 1, 1));

    Press(Key::Tab);
    EXPECT_FALSE(first.focused());
    EXPECT_EQ(StateOf(second), State(true, 0, 0, 0));

    second.gameObject().SetActive(false);  // the field goes while it has the keyboard
    Press(Key::Right);
    EXPECT_FALSE(second.focused());

    Click(10, 10);
    first.SetText("");
    Press(Key::Escape);
    EXPECT_FALSE(first.focused());
    EXPECT_TRUE(hint.enabled) << "an empty field shows its placeholder again";
}

}  // namespace
}  // namespace zarvo::ui
