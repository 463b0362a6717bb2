// How much room a label's text takes. The app's record of facilities holds a measurer that shapes
// text exactly as the renderer draws it; without one, an estimate from the font size stands in, so
// the layout pass works in builds and tests that have no renderer.
#pragma once

#include "platform/ui/Geometry.h"

namespace zarvo::ui {

class Text;

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // The size of the label's text set out at most `maxWidth` wide (wrapping as the label says);
    // a negative width sets every paragraph on one line.
    virtual Vec2 Measure(const Text& text, float maxWidth) = 0;
};

// Every glyph about half an em wide, lines 1.2 em apart; words wrap greedily.
class EstimatingMeasurer final : public TextMeasurer {
  public:
    Vec2 Measure(const Text& text, float maxWidth) override;
};

// Measures through the label's engine's layout system (LayoutSystem::Measure), or estimates when
// the engine has none.
Vec2 MeasureText(const Text& text, float maxWidth);

}  // namespace zarvo::ui
