/*
 * Turns margins and sizes measured from a parent's edges into anchors and offsets, and builds
 * widgets in layers on top of that. Box makes the child and lays it out, Panel gives it a
 * background, and the text, button and field builders add their components to one of these.
 * Vertical offsets grow upwards, so distances below a top edge become negative.
 */
#include "screens/ScreenKit.h"

namespace zarvo::screens {

// The offsets pair left with bottom and right with top, unlike the parameter order. Right and top
// are negated to move inwards.
Place Fill(float left, float top, float right, float bottom) {
    return {{0, 0}, {1, 1}, {left, bottom}, {-right, -top}};
}

// TopBand(64, 48, 24) spans -112 to -64 from the top edge; the lower edge goes in the minimum.
Place TopBand(float from, float height, float side) {
    return {{0, 1}, {1, 1}, {side, -from - height}, {-side, -from}};
}

// Measured upwards, so nothing vertical is negated: BottomBand(24, 600, 24) spans 24 to 624.
Place BottomBand(float from, float height, float side) {
    return {{0, 0}, {1, 0}, {side, from}, {-side, from + height}};
}

// At(10, 20, 100, 50) gives (10, -70) to (110, -20).
Place At(float x, float y, float width, float height) {
    return {{0, 1}, {0, 1}, {x, -y - height}, {x + width, -y}};
}

engine::Object& Box(engine::Object& parent, std::string name, Place place) {
    engine::Object& o = parent.AddChild(std::move(name));
    // The place is written to the rectangle once; later changes to `place` have no effect on the
    // box.
    auto& rect = ui::EnsureRect(o);
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.offsetMin = place.offsetMin;
    rect.offsetMax = place.offsetMax;
    return o;
}

engine::Object& Panel(engine::Object& parent, std::string name, Place place, ui::Colour colour) {
    engine::Object& o = Box(parent, std::move(name), place);
    o.AddComponent<ui::Image>().SetColor(colour);
    return o;
}

ui::Text& Label(engine::Object& parent, std::string name, Place place, std::string text, int size,
                ui::Colour colour, ui::TextAnchor alignment) {
    engine::Object& o = Box(parent, std::move(name), place);
    auto& label = o.AddComponent<ui::Text>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.color = colour;
    label.alignment = alignment;
    return label;
}

ui::Button& TextButton(engine::Object& parent, std::string name, Place place, std::string caption,
                       ui::Colour fill, ui::Colour ink, int size) {
    engine::Object& o = Panel(parent, std::move(name), place, fill);
    auto& button = o.AddComponent<ui::Button>();
    // The caption is a child of the button's panel, with a margin of 4 on the left and right.
    auto& label = Label(o, "Caption", Fill(look::kUnit / 2, 0, look::kUnit / 2, 0),
                        std::move(caption), size, ink, ui::TextAnchor::MiddleCenter);
    label.bold = true;
    return button;
}

ui::InputField& Field(engine::Object& parent, std::string name, Place place, std::string hint,
                      bool multiLine, int size) {
    engine::Object& o = Panel(parent, std::move(name), place, look::kCard);
    auto& field = o.AddComponent<ui::InputField>();
    field.multiLine = multiLine;
    const auto anchor = multiLine ? ui::TextAnchor::UpperLeft : ui::TextAnchor::MiddleLeft;
    // Hint and text share margins, size and alignment, so typed words appear where the hint stood.
    auto& hintLabel =
        Label(o, "Placeholder", Fill(12, 8, 12, 8), std::move(hint), size, look::kMuted, anchor);
    auto& text = Label(o, "Text", Fill(12, 8, 12, 8), "", size, look::kInk, anchor);
    field.placeholder = engine::Ref<ui::Text>(&hintLabel);
    field.textComponent = engine::Ref<ui::Text>(&text);
    return field;
}

}  // namespace zarvo::screens
