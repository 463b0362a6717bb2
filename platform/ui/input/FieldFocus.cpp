#include "platform/ui/input/FieldFocus.h"

#include <utility>

namespace zarvo::ui::input {
namespace {

TextRules RulesOf(const InputField& f) {
    return {f.multiLine, f.characterLimit};
}

}  // namespace

InputField* FieldFocus::field() const {
    InputField* f = field_.get();
    return f && f->AcceptsInput() ? f : nullptr;
}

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
        field_ = nullptr;
        edit_ = TextEdit{};
        return nullptr;
    }
    edit_ = Current();
    return f;
}

void FieldFocus::Focus(InputField& next) {
    if (field_.get() == &next) return;
    Blur();
    if (!next.AcceptsInput()) return;
    field_ = &next;
    edit_ = TextEdit{next.text(), next.text().size(), next.text().size()};
}

void FieldFocus::Blur() {
    InputField* f = field_.get();
    field_ = nullptr;
    edit_ = TextEdit{};
    // A field that went inactive or locked has nothing left to finish.
    if (f && f->AcceptsInput()) f->EndEdit();
}

void FieldFocus::Commit(InputField& f, TextEdit edited) {
    edit_ = edited;
    f.SetText(std::move(edited.text));
    // The field may have filtered the text, or onValueChanged changed it again or moved the
    // focus: the caret stays inside whatever is stored now.
    if (field_.get() == &f) edit_ = Current();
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
            WriteClipboard(e.selectedText());
            if (e.DeleteSelection()) Commit(*f, std::move(e));
            return;
        case Key::V:
            if (mods.ctrl && e.Insert(ReadClipboard(), RulesOf(*f))) Commit(*f, std::move(e));
            return;
    }
    edit_ = e;  // a caret move or a selection, the text unchanged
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
