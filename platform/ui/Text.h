// A label. What it says and how it is set out; the renderer draws it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/Tracked.h"
#include "platform/ui/Widget.h"

namespace zarvo::ui {

class Text : public engine::Behaviour<Text, Widget> {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);

    // Properties that change the text's size also mark the layout dirty.
    Tracked<int, AffectsLayout> fontSize = 14;
    Tracked<Colour> color = Colour{50.f / 255, 50.f / 255, 50.f / 255, 1};
    Tracked<TextAnchor> alignment = TextAnchor::UpperLeft;
    Tracked<bool, AffectsLayout> bold = false;
    Tracked<bool, AffectsLayout> wrap = true;

    std::uint64_t changeVersion() const override;

  private:
    std::string text_;
};

}  // namespace zarvo::ui
