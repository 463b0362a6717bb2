// Which of the widgets the layout pass and the renderer read a component is, found once per
// concrete type. Both walk every component of a screen each time they run, and dynamic_cast
// through the components' class chains costs more than everything else they do.
#pragma once

#include <cstdint>

namespace zarvo::engine {
class Component;
}

namespace zarvo::ui {

enum WidgetKind : std::uint32_t {
    kWidget = 1u << 0,
    kRectTransform = 1u << 1,
    kLayoutGroup = 1u << 2,  // a HorizontalOrVerticalLayoutGroup
    kText = 1u << 3,
    kContentSizeFitter = 1u << 4,
    kAspectRatioFitter = 1u << 5,
    kScrollRect = 1u << 6,
    kImage = 1u << 7,
    kRawImage = 1u << 8,
    kCanvasGroup = 1u << 9,
    kSelectable = 1u << 10,  // a control a user works: button, toggle, slider, input field
};

// The kinds the component's concrete type is (a bit set of WidgetKind); 0 for a non-widget.
// A component with a kind's bit converts to that class with static_cast.
std::uint32_t KindsOf(const engine::Component& component);

}  // namespace zarvo::ui
