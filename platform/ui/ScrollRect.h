// A viewport onto content larger than itself. The scroll position is kept as fractions; the
// layout pass moves the content inside the viewport by them.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tracked.h"
#include "platform/ui/Widget.h"

namespace zarvo::ui {

class ScrollRect : public engine::Behaviour<ScrollRect, Widget> {
  public:
    engine::Ref<RectTransform> content;
    // The visible box; the scroll rect's own box when none.
    engine::Ref<RectTransform> viewport;
    // Whether the user may drag along each axis (the positions below can be set either way).
    Tracked<bool> horizontal = true;
    Tracked<bool> vertical = true;

    // 0 shows the content's bottom, 1 its top; clamped into 0..1.
    float verticalNormalizedPosition() const { return vertical_; }
    void SetVerticalNormalizedPosition(float position);
    // 0 shows the content's left edge, 1 its right edge; clamped into 0..1.
    float horizontalNormalizedPosition() const { return horizontal_; }
    void SetHorizontalNormalizedPosition(float position);

    void Remap(const engine::RefMap& map) override {
        map(content);
        map(viewport);
    }
    std::uint64_t changeVersion() const override {
        return Widget::changeVersion() + Versions(horizontal, vertical);
    }

  private:
    bool Store(float& into, float position);

    float vertical_ = 1.f;
    float horizontal_ = 0.f;
};

}  // namespace zarvo::ui
