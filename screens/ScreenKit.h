// Small builders that keep the screen definition readable: each makes one object with its
// widget, placed by anchors and offsets in the engine's terms.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zarvo::screens {

// Where a box sits in its parent.
struct Place {
    ui::Vec2 anchorMin{0, 0}, anchorMax{1, 1};
    ui::Vec2 offsetMin{0, 0}, offsetMax{0, 0};
};

// The whole parent, less a margin on each side.
Place Fill(float left = 0, float top = 0, float right = 0, float bottom = 0);
// A band across the parent's top, `height` tall, `from` below the top edge.
Place TopBand(float from, float height, float side = 0);
// A band across the parent's bottom.
Place BottomBand(float from, float height, float side = 0);
// A fixed box whose top-left corner is x, y from the parent's top-left.
Place At(float x, float y, float width, float height);

// The look: one type scale, one spacing unit, one palette.
namespace look {
inline constexpr float kUnit = 8;
inline constexpr int kTitleSize = 40, kHeadingSize = 28, kBodySize = 20, kSmallSize = 16;
inline constexpr ui::Colour kInk{0.13f, 0.14f, 0.17f, 1}, kMuted{0.42f, 0.45f, 0.50f, 1};
inline constexpr ui::Colour kPaper{0.97f, 0.97f, 0.98f, 1}, kCard{1, 1, 1, 1};
inline constexpr ui::Colour kAccent{0.16f, 0.39f, 0.92f, 1}, kOnAccent{1, 1, 1, 1};
inline constexpr ui::Colour kShade{0.06f, 0.07f, 0.10f, 0.72f}, kDanger{0.85f, 0.20f, 0.24f, 1};
}  // namespace look

engine::Object& Box(engine::Object& parent, std::string name, Place place);
// A box with a flat background.
engine::Object& Panel(engine::Object& parent, std::string name, Place place, ui::Colour colour);
ui::Text& Label(engine::Object& parent, std::string name, Place place, std::string text, int size,
                ui::Colour colour = look::kInk,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleLeft);
ui::Button& TextButton(engine::Object& parent, std::string name, Place place, std::string caption,
                       ui::Colour fill = look::kAccent, ui::Colour ink = look::kOnAccent,
                       int size = look::kBodySize);
ui::InputField& Field(engine::Object& parent, std::string name, Place place, std::string hint,
                      bool multiLine, int size = look::kBodySize);

// Wires a control to an operation of a component; the target follows copies of the control's box.
template <class T>
void OnClick(ui::Button& button, T& target, std::function<void(T&)> operation) {
    button.onClick.AddPersistent<T>(&target, [operation](T* t) { operation(*t); });
}

}  // namespace zarvo::screens
