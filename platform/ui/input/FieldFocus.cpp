/*
 * Routes typed text and keys to the focused input field. Each action starts with Sync, which drops
 * a field that no longer takes input and brings the edit state in line with the field's text. The
 * action then changes a copy of that state; text changes go through Commit, while caret moves are
 * stored and shown directly.
 */
#include "platform/ui/input/FieldFocus.h"

#include <utility>

namespace zarvo::ui::input {
namespace {

TextRules RulesOf(const InputField& f) {
    return {f.multiLine, f.characterLimit};
}

// The field shows where the edit stands (the renderer draws its caret and selection).
void Show(InputField& f, const TextEdit& e) {
    const Selection s = e.selection();
    f.SetEditState(true, e.caret, s.begin, s.end);
}

void Hide(InputField* f) {
    if (f) f->SetEditState(false, 0, 0, 0);
}

}  // namespace

InputField* FieldFocus::field() const {
    InputField* f = field_.get();
    return f && f->AcceptsInput() ? f : nullptr;
}

// Builds the state on a copy, so reading the caret changes nothing. When code has replaced the
// text, the caret and selection are kept and fitted to the new text.
TextEdit FieldFocus::Current() const {
    TextEdit e = edit_;
    if (InputField* f = field()) {
        if (e.text != f->text()) e.text = f->text();
        e.Fit();
    } else {
        e = TextEdit{};
    }
    return e;
}

InputField* FieldFocus::Sync() {
    InputField* f = field();
    if (!f) {
        // Uses the raw reference, because field() has just refused it: a locked field still has to
        // stop showing its caret.
        Hide(field_.get());
        field_ = nullptr;
        edit_ = TextEdit{};
        return nullptr;
    }
    edit_ = Current();
    Show(*f, edit_);
    return f;
}

void FieldFocus::Focus(InputField& next) {
    // Focusing the same field again keeps its caret and selection.
    if (field_.get() == &next) return;
    Blur();
    // Asked after Blur, because ending the other edit can run code that changes whether this field
    // takes input.
    if (!next.AcceptsInput()) return;
    field_ = &next;
    edit_ = TextEdit{next.text(), next.text().size(), next.text().size()};
    Show(next, edit_);
}

void FieldFocus::Blur() {
    InputField* f = field_.get();
    // The focus is cleared before EndEdit, so code run by it finds no focused field and may set a
    // new one that stays.
    field_ = nullptr;
    edit_ = TextEdit{};
    Hide(f);
    // A field that went inactive or locked has nothing left to finish.
    if (f && f->AcceptsInput()) f->EndEdit();
}

void FieldFocus::Commit(InputField& f, TextEdit edited) {
    // Set before SetText, so code that asks for the caret while being notified gets its place
    // after the edit.
    edit_ = edited;
    f.SetText(std::move(edited.text));
    // The field may have filtered the text, or onValueChanged changed it again or moved the
    // focus: the caret stays inside whatever is stored now.
    if (field_.get() != &f) return;
    edit_ = Current();
    Show(f, edit_);
}

void FieldFocus::Type(std::string_view typed) {
    InputField* f = Sync();
    if (!f) return;
    TextEdit e = edit_;
    if (e.Insert(typed, RulesOf(*f))) Commit(*f, std::move(e));
}

void FieldFocus::PressKey(Key key, Mods mods) {
    InputField* f = Sync();
    if (!f) return;
    // An edit that reports no change is dropped with this copy and notifies nobody.
    TextEdit e = edit_;
    const bool shift = mods.shift;
    switch (key) {
        case Key::Backspace:
            if (e.Backspace()) Commit(*f, std::move(e));
            return;
        case Key::Delete:
            if (e.Delete()) Commit(*f, std::move(e));
            return;
        case Key::Left:
            e.Left(shift);
            break;
        case Key::Right:
            e.Right(shift);
            break;
        case Key::Up:
            e.Up(shift);
            break;
        case Key::Down:
            e.Down(shift);
            break;
        case Key::Home:
            e.Home(shift);
            break;
        case Key::End:
            e.End(shift);
            break;
        case Key::Enter:
            if (!f->multiLine) return Blur();
            if (e.Insert("\n", RulesOf(*f))) Commit(*f, std::move(e));
            return;
        case Key::Escape:
            return Blur();
        case Key::Tab:
            return;
        case Key::A:
            if (mods.ctrl) e.SelectAll();
            break;
        case Key::C:
            if (mods.ctrl && !e.selection().empty()) WriteClipboard(e.selectedText());
            return;
        case Key::X:
            if (!mods.ctrl || e.selection().empty()) return;
            // Copied first, since the deletion removes the selected text.
            WriteClipboard(e.selectedText());
            if (e.DeleteSelection()) Commit(*f, std::move(e));
            return;
        case Key::V:
            if (mods.ctrl && e.Insert(ReadClipboard(), RulesOf(*f))) Commit(*f, std::move(e));
            return;
    }
    edit_ = e;  // a caret move or a selection, the text unchanged
    Show(*f, edit_);
}

std::string FieldFocus::ReadClipboard() const {
    return clipboard.read ? clipboard.read() : ownClipboard_;
}

void FieldFocus::WriteClipboard(const std::string& text) {
    if (clipboard.write)
        clipboard.write(text);
    else
        ownClipboard_ = text;
}

}  // namespace zarvo::ui::input
