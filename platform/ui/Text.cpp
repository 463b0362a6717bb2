#include "platform/ui/Text.h"

namespace zarvo::ui {

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    MarkChanged();
    LayoutSystem::NoteChange();
}

std::uint64_t Text::changeVersion() const {
    return Widget::changeVersion() +
           Versions(fontSize, color, alignment, bold, wrap, bestFit, bestFitMinSize);
}

}  // namespace zarvo::ui
