// The input field that has the keyboard, with its caret and selection: applies keys and typed
// text to it. The field's text stays the truth; the caret follows it when code changes it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/input/Clipboard.h"
#include "platform/ui/input/Keys.h"
#include "platform/ui/input/TextEditing.h"

namespace zarvo::ui::input {

class FieldFocus {
  public:
    // The focused field; none when it is gone or no longer takes input.
    InputField* field() const;
    std::size_t caret() const { return Current().caret; }
    Selection selection() const { return Current().selection(); }

    // Moves the keyboard to `next` (ending the edit on the field that had it), caret at the end.
    // A field that does not take input is not focused.
    void Focus(InputField& next);
    // Ends the edit (onEndEdit) and lets the keyboard go.
    void Blur();

    // Editing keys (Tab is not one: moving between fields is the event system's).
    void PressKey(Key key, Mods mods);
    void Type(std::string_view typed);

    Clipboard clipboard;

  private:
    TextEdit Current() const;
    // The edit state against the field's present text; nullptr without a field.
    InputField* Sync();
    // Stores the edited text in the field (which notifies) and keeps the caret where the edit
    // put it, as far as the stored text allows.
    void Commit(InputField& f, TextEdit edited);
    std::string ReadClipboard() const;
    void WriteClipboard(const std::string& text);

    engine::Ref<InputField> field_;
    TextEdit edit_;
    std::string ownClipboard_;
};

}  // namespace zarvo::ui::input
