// A text entry box. Its label (textComponent) shows the text; the placeholder shows while the
// text is empty.
#pragma once

#include <cstdint>
#include <string>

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

    // A single-line field drops line breaks and tabs from what it is given.
    Tracked<bool> multiLine = false;
    // At most this many characters (code points) are kept; 0 or less keeps all.
    Tracked<int> characterLimit = 0;
    engine::Ref<Text> textComponent;
    engine::Ref<Text> placeholder;

    const std::string& text() const { return text_; }
    // Stores the text as the field's rules allow and runs onValueChanged with it when that
    // changes the stored text.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // What finishing an edit does: runs onEndEdit with the text.
    void EndEdit();

    void OnEnable() override { UpdateLabel(); }
    void Remap(const engine::RefMap& map) override;
    std::uint64_t changeVersion() const override;

private:
    std::string Filtered(std::string text) const;
    bool Store(std::string text);
    void UpdateLabel();

    std::string text_;
};

}  // namespace zarvo::ui
