// A text entry box. Its label (textComponent) shows the text; the placeholder shows while the
// text is empty and the field has not got the keyboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tracked.h"

namespace zarvo::ui {

class InputField : public engine::Behaviour<InputField, Selectable> {
  public:
    engine::Event<std::string> onValueChanged;
    engine::Event<std::string> onEndEdit;

    // A single-line field turns each line break and tab it is given into one blank.
    Tracked<bool> multiLine = false;
    // At most this many characters (code points) are kept; 0 or less keeps all.
    Tracked<int> characterLimit = 0;
    // A password field: its label shows one '*' for each character, never the text itself.
    Tracked<bool> password = false;
    engine::Ref<Text> textComponent;
    engine::Ref<Text> placeholder;

    const std::string& text() const { return text_; }
    // Stores the text as the field's rules allow and runs onValueChanged with it when that
    // changes the stored text.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // What finishing an edit does: runs onEndEdit with the text.
    void EndEdit();

    // What the renderer shows of an edit: whether the field has the keyboard, and the caret and
    // the selection [begin, end) as byte offsets into the text. The event system writes it.
    bool focused() const { return edit_.focused; }
    std::size_t caretIndex() const { return edit_.caret; }
    std::pair<std::size_t, std::size_t> selectionRange() const { return {edit_.begin, edit_.end}; }
    // Where a byte offset into the text falls in the label's text (they differ in a password
    // field).
    std::size_t LabelIndex(std::size_t textIndex) const;
    // Counts a change only when a value differs.
    void SetEditState(bool focused, std::size_t caret, std::size_t selBegin, std::size_t selEnd);

    void OnEnable() override { UpdateLabel(); }
    void Remap(const engine::RefMap& map) override;
    std::uint64_t changeVersion() const override;

  private:
    std::string Filtered(std::string text) const;
    bool Store(std::string text);
    void UpdateLabel();

    struct EditState {
        bool focused = false;
        std::size_t caret = 0, begin = 0, end = 0;
        EditState() = default;
        EditState(bool f, std::size_t c, std::size_t b, std::size_t e)
            : focused(f), caret(c), begin(b), end(e) {}
        // A copy of the field (Instantiate) has not got the keyboard.
        EditState(const EditState&) {}
        EditState& operator=(const EditState&) = default;
        bool operator==(const EditState&) const = default;
    };

    std::string text_;
    EditState edit_;
};

}  // namespace zarvo::ui
