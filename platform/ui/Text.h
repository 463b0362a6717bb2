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
    // Best fit (wrapping labels): text that does not fit its box at fontSize is set smaller, a
    // pixel at a time, down to bestFitMinSize; only text that does not fit at that size either is
    // cut. The size the layout asks for stays that of fontSize.
    Tracked<bool> bestFit = false;
    Tracked<int> bestFitMinSize = 10;

    std::uint64_t changeVersion() const override;

  private:
    std::string text_;
};

}  // namespace zarvo::ui
