#include "platform/ui/input/TextEditing.h"

#include <algorithm>

#include "platform/ui/input/Utf8.h"

namespace zarvo::ui::input {
namespace {

std::size_t LineStart(std::string_view text, std::size_t at) {
    // Without this, at - 1 would wrap to the largest offset. Searching from at - 1 keeps a caret
    // that sits on a "\n" on the line it ends: in "ab\ncd", 2 gives 0 and 3 gives 3.
    if (at == 0) return 0;
    const std::size_t nl = text.rfind('\n', at - 1);
    return nl == std::string_view::npos ? 0 : nl + 1;
}

std::size_t LineEnd(std::string_view text, std::size_t at) {
    const std::size_t nl = text.find('\n', at);
    return nl == std::string_view::npos ? text.size() : nl;
}

// The offset `column` code points into the line starting at `start`, or the line's end.
std::size_t AtColumn(std::string_view text, std::size_t start, std::size_t column) {
    // Advancing counts "\n" like any other character, so a short line would be overrun. In
    // "abcd\nx\nyz", column 3 from offset 5 reaches 8, and the minimum brings it back to 6.
    return std::min(AdvanceCodePoints(text, start, column), LineEnd(text, start));
}

}  // namespace

std::string OnOneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out.push_back(c == '\r' || c == '\n' || c == '\t' ? ' ' : c);
    }
    return out;
}

std::string CleanTyped(std::string_view typed, bool multiLine) {
    const std::string valid = multiLine ? ValidUtf8(typed) : OnOneLine(ValidUtf8(typed));
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        char c = valid[i];
        if (c == '\r') {
            if (i + 1 < valid.size() && valid[i + 1] == '\n') continue;  // the "\n" follows
            c = '\n';
        }
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\t') {
            if (!multiLine) continue;
        } else if (u < 0x20 || u == 0x7F) {
            continue;
        }
        out.push_back(c);
    }
    return out;
}

Selection TextEdit::selection() const {
    return {std::min(caret, anchor), std::max(caret, anchor)};
}

std::string TextEdit::selectedText() const {
    const Selection s = selection();
    return text.substr(s.begin, s.end - s.begin);
}

void TextEdit::Fit() {
    caret = SnapToBoundary(text, caret);
    anchor = SnapToBoundary(text, anchor);
}

void TextEdit::MoveTo(std::size_t at, bool extend) {
    caret = SnapToBoundary(text, at);
    if (!extend) anchor = caret;
}

void TextEdit::SelectAll() {
    anchor = 0;
    caret = text.size();
}

bool TextEdit::DeleteSelection() {
    // The offsets are used as they stand, so they must already lie inside the text.
    const Selection s = selection();
    if (s.empty()) return false;
    text.erase(s.begin, s.end - s.begin);
    caret = anchor = s.begin;
    return true;
}

bool TextEdit::Insert(std::string_view typed, const TextRules& rules) {
    Fit();
    std::string clean = CleanTyped(typed, rules.multiLine);
    if (rules.characterLimit > 0) {
        const Selection s = selection();
        // Selected characters are about to go, so they do not count: with limit 5 and "ell"
        // selected in "hello", 2 are kept and there is room for 3.
        const std::size_t kept =
            CountCodePoints(text) -
            CountCodePoints(std::string_view(text).substr(s.begin, s.end - s.begin));
        const auto limit = static_cast<std::size_t>(rules.characterLimit);
        const std::size_t room = kept < limit ? limit - kept : 0;
        clean.resize(AdvanceCodePoints(clean, 0, room));
    }
    // Decided before the selection is deleted, so input that cleans or cuts down to nothing leaves
    // the selection and its text alone.
    if (clean.empty()) return false;
    DeleteSelection();
    text.insert(caret, clean);
    caret = anchor = caret + clean.size();
    return true;
}

bool TextEdit::Backspace() {
    Fit();
    if (DeleteSelection()) return true;
    if (caret == 0) return false;
    const std::size_t from = PreviousBoundary(text, caret);
    text.erase(from, caret - from);
    caret = anchor = from;
    return true;
}

bool TextEdit::Delete() {
    Fit();
    if (DeleteSelection()) return true;
    if (caret >= text.size()) return false;
    text.erase(caret, NextBoundary(text, caret) - caret);
    anchor = caret;
    return true;
}

void TextEdit::Left(bool extend) {
    Fit();
    if (!extend && caret != anchor) return MoveTo(selection().begin, false);
    MoveTo(PreviousBoundary(text, caret), extend);
}

void TextEdit::Right(bool extend) {
    Fit();
    if (!extend && caret != anchor) return MoveTo(selection().end, false);
    MoveTo(NextBoundary(text, caret), extend);
}

void TextEdit::Home(bool extend) {
    Fit();
    MoveTo(LineStart(text, caret), extend);
}

void TextEdit::End(bool extend) {
    Fit();
    MoveTo(LineEnd(text, caret), extend);
}

void TextEdit::Up(bool extend) {
    Fit();
    const std::size_t start = LineStart(text, caret);
    if (start == 0) return MoveTo(0, extend);
    const std::size_t column = CountCodePoints(std::string_view(text).substr(start, caret - start));
    // start - 1 is the "\n" that ends the line above. The column is measured afresh on each move,
    // so passing through a short line forgets the wider column.
    MoveTo(AtColumn(text, LineStart(text, start - 1), column), extend);
}

void TextEdit::Down(bool extend) {
    Fit();
    const std::size_t end = LineEnd(text, caret);
    if (end == text.size()) return MoveTo(text.size(), extend);
    const std::size_t start = LineStart(text, caret);
    const std::size_t column = CountCodePoints(std::string_view(text).substr(start, caret - start));
    // When the text ends in "\n", end + 1 equals its size and the caret lands on the empty last
    // line.
    MoveTo(AtColumn(text, end + 1, column), extend);
}

}  // namespace zarvo::ui::input
