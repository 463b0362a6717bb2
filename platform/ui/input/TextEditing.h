// Caret and selection editing of UTF-8 text, apart from any widget: what the keys and typed text
// do to a field's text. Offsets are bytes, always on code-point boundaries. Lines are split at
// "\n" only (wrapping is the renderer's business).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarvo::ui::input {

// A byte range [begin, end); empty when nothing is selected.
struct Selection {
    std::size_t begin = 0, end = 0;
    bool empty() const { return begin == end; }
    bool operator==(const Selection&) const = default;
};

// What the field lets in: the same rules the input field applies when its text is set.
struct TextRules {
    bool multiLine = false;
    int characterLimit = 0;  // code points; 0 or less: no limit
};

struct TextEdit {
    std::string text;
    std::size_t caret = 0;
    // The other end of the selection; equal to the caret when nothing is selected.
    std::size_t anchor = 0;

    Selection selection() const;
    std::string selectedText() const;

    // Brings caret and anchor back inside the text and onto boundaries (after the text changed
    // under them).
    void Fit();
    // Puts the caret at `at` (snapped); `extend` keeps the anchor, so the selection grows.
    void MoveTo(std::size_t at, bool extend);
    void SelectAll();

    // Replaces the selection with `typed`, cleaned up (invalid bytes become U+FFFD, control
    // characters go, line breaks only in multi-line text, "\r\n" and "\r" read as "\n") and cut
    // to what the character limit leaves room for. False when the text did not change.
    bool Insert(std::string_view typed, const TextRules& rules);
    // Removes the selection, or else one code point before / after the caret.
    bool Backspace();
    bool Delete();
    bool DeleteSelection();

    // Caret moves; with `extend` the selection follows, without it a selection collapses (left
    // and right to its own edge).
    void Left(bool extend);
    void Right(bool extend);
    void Home(bool extend);  // start of the caret's line
    void End(bool extend);   // end of the caret's line
    void Up(bool extend);    // same column on the line above, or the start of the text
    void Down(bool extend);  // same column on the line below, or the end of the text
};

// What typed or pasted text becomes before it is inserted (without the character limit).
std::string CleanTyped(std::string_view typed, bool multiLine);

// A single line of the text: each line break (LF, CR or CR LF) and each tab becomes one blank,
// so pasted lines keep their words apart. Everything else is kept.
std::string OnOneLine(std::string_view text);

}  // namespace zarvo::ui::input
