// The layout pass's text measurer as the renderer sets text out (TextLayout.h).
#pragma once

#include "platform/ui/TextMeasurer.h"

namespace zarvo::render {

class PangoTextMeasurer final : public ui::TextMeasurer {
  public:
    ui::Vec2 Measure(const ui::Text& text, float maxWidth) override;
};

}  // namespace zarvo::render
