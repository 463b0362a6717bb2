#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/ui/Enable.h"
#include "platform/ui/Text.h"
#include "platform/ui/input/TextEditing.h"

namespace zarvo::ui {

std::string InputField::Filtered(std::string text) const {
    std::erase(text, '\0');
    if (!multiLine) text = input::OnOneLine(text);
    if (characterLimit > 0) {
        // Count code points, so a cut never splits a character's bytes.
        int count = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
            if (continuation) continue;
            if (++count > characterLimit) {
                text.resize(i);
                break;
            }
        }
    }
    return text;
}

bool InputField::Store(std::string text) {
    text = Filtered(std::move(text));
    if (text == text_) return false;
    text_ = std::move(text);
    MarkChanged();
    UpdateLabel();
    return true;
}

void InputField::SetText(std::string text) {
    if (Store(std::move(text))) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Store(std::move(text));
}

void InputField::EndEdit() {
    onEndEdit.Invoke(text_);
}

void InputField::SetEditState(bool focused, std::size_t caret, std::size_t selBegin,
                              std::size_t selEnd) {
    const EditState next(focused, caret, selBegin, selEnd);
    if (next == edit_) return;
    const bool focusMoved = focused != edit_.focused;
    edit_ = next;
    MarkChanged();
    if (focusMoved) UpdateLabel();
}

namespace {

bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t InputField::LabelIndex(std::size_t textIndex) const {
    if (!password) return textIndex;
    const std::size_t end = std::min(textIndex, text_.size());
    std::size_t shown = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (!Continuation(text_[i])) ++shown;
    return shown;
}

void InputField::UpdateLabel() {
    if (auto* label = textComponent.get())
        label->SetText(password ? std::string(LabelIndex(text_.size()), '*') : text_);
    // The caret takes the placeholder's place while the field has the keyboard.
    if (auto* hint = placeholder.get()) ui::SetEnabled(*hint, text_.empty() && !edit_.focused);
}

void InputField::Remap(const engine::RefMap& map) {
    onValueChanged.Remap(map);
    onEndEdit.Remap(map);
    map(textComponent);
    map(placeholder);
}

std::uint64_t InputField::changeVersion() const {
    return Selectable::changeVersion() + Versions(multiLine, characterLimit, password);
}

}  // namespace zarvo::ui
