// How much room a label's text takes. The renderer installs a measurer that shapes text exactly
// as it draws it; without one, an estimate from the font size stands in, so the layout pass works
// in builds and tests that have no renderer.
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

    // Not owned; nullptr goes back to the estimate. A new measurer marks the layout dirty.
    static void Install(TextMeasurer* measurer);
    static TextMeasurer& Current();
};

// Measures through the current measurer, remembering the answers per label until the label
// changes (a layout pass asks for the same sizes many times, and shaping is costly).
Vec2 MeasureText(const Text& text, float maxWidth);

}  // namespace zarvo::ui
