// Keys and typed text through the event system into the focused input field: caret and
// selection on UTF-8 boundaries, the clipboard, Enter and Tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/input/TextEditing.h"
#include "tests/unit/ui/EventFixture.h"

namespace zarvo::ui {
namespace {

// One field on the canvas, focused by a click.
struct UiEventText : test::EventFixture {
    // canvas has to be declared before field: members are initialised in declaration order, and
    // FieldAt needs the parent.
    engine::Object& canvas = Root("Canvas");
    InputField& field = FieldAt(canvas, "Field", 0, 0, 720, 80);
    std::vector<std::string> changes, ends;

    // The listeners go on before the click, so changes and ends hold every edit from the first on.
    // The click at (10, 10) lands inside the 720 x 80 box and gives the field the focus that the
    // tests start with.
    UiEventText() {
        field.onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
        field.onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
        Click(10, 10);
    }
    std::string text() const { return field.text(); }
};

constexpr Mods kShift{.shift = true};
constexpr Mods kCtrl{.ctrl = true};

TEST_F(UiEventText, TypingAndDeletingWorkOnWholeCodePointsAtTheCaret) {
    ASSERT_EQ(events.focused(), &field);
    Type("h\xC3\xA9llo");  // "héllo": é is two bytes
    EXPECT_EQ(events.caret(), 6u);
    Press(Key::Left);
    Press(Key::Left);
    // Offsets count bytes while a key press moves by a code point: back over o and l, from 6 to 4.
    EXPECT_EQ(events.caret(), 4u);
    Type("\xF0\x9F\x91\x8D");  // a four-byte emoji goes in at the caret
    EXPECT_EQ(text(), "h\xC3\xA9l\xF0\x9F\x91\x8Dlo");
    EXPECT_EQ(events.caret(), 8u);
    Press(Key::Backspace);
    EXPECT_EQ(text(), "h\xC3\xA9llo");
    EXPECT_EQ(events.caret(), 4u);

    Press(Key::Home);
    Press(Key::Right);
    Press(Key::Right);
    EXPECT_EQ(events.caret(), 3u) << "one step crosses both bytes of é";
    Press(Key::Backspace);
    EXPECT_EQ(text(), "hllo");
    Press(Key::Delete);
    EXPECT_EQ(text(), "hlo");
    EXPECT_EQ(events.caret(), 1u);

    Press(Key::End);
    Type("e\xCC\x81");  // e and a combining acute accent: two code points
    Press(Key::Backspace);
    EXPECT_EQ(text(), "hloe") << "the accent goes on its own";
    Press(Key::Delete);  // nothing after the caret
    // Seven is three Type calls, three Backspaces and one Delete that found something. A Type call
    // reports once, however many characters it brings.
    EXPECT_EQ(changes.size(), 7u) << "one change per edit, none for moves or no-ops";
    EXPECT_EQ(changes.back(), "hloe");
}

TEST_F(UiEventText, ASelectionIsReplacedCopiedCutAndPasted) {
    Type("hello world");
    // The caret is the end that moves while the anchor stays at 11; selection() gives the two in
    // ascending order.
    for (int i = 0; i < 5; ++i) Press(Key::Left, kShift);
    EXPECT_EQ(events.selection(), (Selection{6, 11}));
    EXPECT_EQ(events.caret(), 6u);
    Type("there");
    EXPECT_EQ(text(), "hello there");
    EXPECT_TRUE(events.selection().empty());

    // Shift+Home leaves the caret at 0 and the anchor at 11, so a Right that merely stepped would
    // end at 1.
    Press(Key::Home, kShift);
    Press(Key::Right);
    EXPECT_EQ(events.caret(), 11u) << "Right collapses a selection to its end";

    Press(Key::A, kCtrl);
    Press(Key::C, kCtrl);  // the in-process clipboard
    // End drops the selection first. With everything still selected, the blank would replace the
    // text instead of following it.
    Press(Key::End);
    Type(" ");
    Press(Key::V, kCtrl);
    EXPECT_EQ(text(), "hello there hello there");

    std::string board;
    // These two functions take over from the in-process clipboard: a cut now writes board and a
    // paste reads it, so the test can see and set what passes through.
    events.SetClipboard({[&] { return board; }, [&](const std::string& s) { board = s; }});
    for (int i = 0; i < 5; ++i) Press(Key::Left, kShift);
    Press(Key::X, kCtrl);
    EXPECT_EQ(board, "there");
    EXPECT_EQ(text(), "hello there hello ");
    board = "a\r\nb";
    Press(Key::V, kCtrl);
    EXPECT_EQ(text(), "hello there hello a b") << "a single line pastes the line break as a blank";
}

TEST_F(UiEventText, TheCharacterLimitCutsWhatIsInsertedNotTheTextAfterTheCaret) {
    field.characterLimit = 5;
    field.SetText("abcd");
    Press(Key::Home);
    Type("\xC3\xA9\xC3\xA9\xC3\xA9");  // three two-byte characters, room for one
    // The limit counts characters, not bytes: four are there, so one é fits, making five
    // characters in six bytes. The literal is split because a hex escape runs on over hex digits
    // and would swallow the a of abcd.
    EXPECT_EQ(text(),
              "\xC3\xA9"
              "abcd");
    const auto edits = changes.size();
    Type("x");
    EXPECT_EQ(changes.size(), edits) << "a full field takes nothing";
    // This selects the a behind the é. Replacing it leaves four characters, so x goes in and y is
    // cut.
    Press(Key::Right, kShift);
    Type("xy");
    EXPECT_EQ(text(), "\xC3\xA9xbcd") << "a replaced selection makes room";
}

TEST_F(UiEventText, EnterEndsASingleLineEditButBreaksALineInAMultiLineField) {
    struct Case {
        bool multiLine;
        const char* text;
        std::size_t ends;
        bool focused;
    };
    for (const Case c : {Case{false, "ab", 1, false}, Case{true, "a\nb", 0, true}}) {
        SCOPED_TRACE(c.multiLine ? "multi-line" : "single line");
        field.multiLine = c.multiLine;
        field.SetText("");
        // The single-line case records one end, which would otherwise count against the multi-line
        // case that expects none.
        ends.clear();
        events.Focus(&field);
        Type("a");
        // In a single line this takes the focus away, so the b typed next goes nowhere. In a
        // multi-line field it inserts a line break and typing goes on.
        Press(Key::Enter);
        Type("b");
        EXPECT_EQ(text(), c.multiLine ? c.text : "a");
        EXPECT_EQ(ends.size(), c.ends);
        EXPECT_EQ(events.focused() == &field, c.focused);
        events.Focus(nullptr);
    }
}

TEST_F(UiEventText, UpAndDownKeepTheColumnAcrossLines) {
    field.multiLine = true;
    Type("abc\nde\nfghij");
    // The lines start at 0, 4 and 7. From 12, column 5, Up is held to the end of "de" at 6; the
    // next Up uses that column 2, not the former 5, and gives 2. Up on the first line goes to 0.
    const std::size_t expected[] = {6, 2, 0};
    for (std::size_t at : expected) {
        Press(Key::Up);
        EXPECT_EQ(events.caret(), at);
    }
    Press(Key::Down);
    Press(Key::End);
    EXPECT_EQ(events.caret(), 6u);
    // From column 2 of "de" this gives 7 + 2 = 9. A further Down has no line to go to and moves to
    // the end of the text, 12.
    Press(Key::Down);
    EXPECT_EQ(events.caret(), 9u);
    Press(Key::Down);
    EXPECT_EQ(events.caret(), 12u);
    Press(Key::Up, kShift);
    EXPECT_EQ(events.selection(), (Selection{6, 12}));
    Press(Key::Home);
    EXPECT_EQ(events.caret(), 4u) << "Home goes to the start of the caret's line";
}

TEST_F(UiEventText, TheCaretFollowsTextChangedByCode) {
    Type("hello world");
    field.SetText("h\xC3\xA9");
    EXPECT_EQ(events.caret(), 3u);
    // The caret stood at the end of the old text and goes along to the new end, 5, so Shift+Left
    // selects from 4 to 5.
    field.SetText("hello");
    Press(Key::Left, kShift);
    field.SetText("abc\xC3\xA9");  // the caret at 4 falls inside é, the anchor on the end
    EXPECT_EQ(events.selection(), (Selection{3, 5}));
    Type("x");
    EXPECT_EQ(text(), "abcx");
}

TEST_F(UiEventText, TabMovesThroughUsableFieldsOnTheScreenInTreeOrder) {
    auto& panel = Panel(canvas, "Panel", 0, 100, 720, 400);
    auto& nested = FieldAt(panel, "Nested", 0, 0, 720, 80);
    FieldAt(panel, "Hidden", 0, 100, 720, 80).gameObject().SetActive(false);
    FieldAt(panel, "Locked", 0, 200, 720, 80).interactable = false;
    FieldAt(Root("PageCanvas"), "Offscreen", 0, 0, 720, 80);
    auto& overlay = FieldAt(Root("Overlay"), "OnTop", 0, 600, 720, 80);

    Press(Key::Tab);
    EXPECT_EQ(events.focused(), &nested);
    // Hidden, Locked and Offscreen lie between these two in the order of creation, and all three
    // are passed over.
    Press(Key::Tab);
    EXPECT_EQ(events.focused(), &overlay);
    Press(Key::Tab);
    EXPECT_EQ(events.focused(), &field) << "wraps around";
    Press(Key::Tab, kShift);
    EXPECT_EQ(events.focused(), &overlay);
    // Only field has the listener. It is left by the first Tab and again by Shift+Tab, which goes
    // backwards from it and wraps to the overlay.
    EXPECT_EQ(ends.size(), 2u) << "the first field's edit ended each time Tab left it";

    events.Focus(nullptr);
    Press(Key::Tab);
    EXPECT_EQ(events.focused(), &field);
}

TEST_F(UiEventText, NothingIsTypedWithoutAFocusedField) {
    Press(Key::Escape);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(events.focused(), nullptr);
    Type("lost");
    Press(Key::V, kCtrl);
    EXPECT_EQ(text(), "");
}

TEST(UiEventTextEdit, TypedTextIsCleanedBeforeItGoesIn) {
    struct Case {
        const char* typed;
        bool multiLine;
        const char* clean;
    };
    // CR LF counts as one line break and a lone CR as another. A single line turns breaks and tabs
    // into blanks, one for each. Bell and DEL are dropped. Bytes that are not valid UTF-8 become
    // U+FFFD one by one, so the surrogate's three bytes give three; after the stray \xC3 the
    // bracket survives.
    const Case cases[] = {
        {"a\r\nb\rc\nd", true, "a\nb\nc\nd"},
        {"a\r\nb\tc", false, "a b c"},
        {"first line\nsecond line\rthird\n\nend", false, "first line second line third  end"},
        {"tab\there", true, "tab\there"},
        {"bell\a del\x7F"
         "end",
         true, "bell delend"},
        {"bad\xC3(", true, "bad\xEF\xBF\xBD("},
        {"\xED\xA0\x80", true, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xC0\xAF", true, "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong '/'
        {"\xF0\x9F\x91\x8D", true, "\xF0\x9F\x91\x8D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(input::CleanTyped(c.typed, c.multiLine), c.clean) << c.typed;
}

}  // namespace
}  // namespace zarvo::ui
