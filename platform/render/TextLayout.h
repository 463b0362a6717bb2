// A label's text set out by Pango the one way it is both measured and drawn: "DejaVu Sans" at the
// label's font size in pixels, bold as asked, wrapped at word boundaries (inside a word too long
// for the line, between characters), lines aligned by the label's anchor. Any script; the
// direction of each paragraph follows its text, and left / right mean the sides of the box.
#pragma once

#include "platform/ui/Geometry.h"

struct _PangoLayout;

namespace zarvo::ui {
class Text;
}

namespace zarvo::render {

class TextLayout {
  public:
    // At most `maxWidth` wide (negative: unbounded), wrapping only when the label wraps; at most
    // `maxHeight` tall (negative: unbounded): lines that do not fit are left out and the last
    // one shown ends in an ellipsis. A label that does not wrap has its long lines ellipsized.
    // A best-fit label in a bounded box is first set at the largest size from its fontSize down
    // to its bestFitMinSize at which all of it fits; only when none does is it cut that way.
    TextLayout(const ui::Text& text, float maxWidth, float maxHeight = -1);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The size of the lines set out (their logical extents), in pixels.
    ui::Vec2 size() const;

    _PangoLayout* handle() const { return layout_; }
    // The font size the text is set at, in pixels.
    int fontSize() const { return fontSize_; }
    // Whether some of the text was left out for an ellipsis.
    bool cut() const;

  private:
    void SetFontSize(int pixels, bool bold);
    // Whether the whole text fits at `pixels` (set on the layout, which is left at that size).
    bool FitsAt(int pixels, bool bold, float maxWidth, float maxHeight);

    _PangoLayout* layout_ = nullptr;
    int fontSize_ = 0;
};

}  // namespace zarvo::render
