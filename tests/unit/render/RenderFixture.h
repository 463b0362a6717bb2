// Offscreen drawing for the renderer's tests: an engine on a manual clock, Pango measuring the
// layout's text, boxes pinned where a test says, and pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Object.h"
#include "platform/render/PangoTextMeasurer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Surface.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::render::test {

inline void Pin(ui::RectTransform& rt, ui::Rect at) {
    rt.anchorMin = ui::Vec2{0, 1};
    rt.anchorMax = ui::Vec2{0, 1};
    rt.offsetMin = ui::Vec2{at.x, -at.y - at.height};
    rt.offsetMax = ui::Vec2{at.x + at.width, -at.y};
}

// The whole parent, less a margin on each side.
inline void Stretch(ui::RectTransform& rt, float left = 0, float top = 0, float right = 0,
                    float bottom = 0) {
    rt.anchorMin = ui::Vec2{0, 0};
    rt.anchorMax = ui::Vec2{1, 1};
    rt.offsetMin = ui::Vec2{left, bottom};
    rt.offsetMax = ui::Vec2{-right, -top};
}

inline constexpr ui::Colour kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1},
    kBlack{0, 0, 0, 1};

struct RenderFixture : ui::test::UiFixture {
    PangoTextMeasurer measurer;

    RenderFixture() {
        engine.facilities().textMeasurer = &measurer;
        layout.SetCanvasSize({1280, 720});
    }

    // A root of the given size at the canvas's top-left, filled with `background`.
    engine::Object& Root(float width, float height, ui::Colour background = kWhite) {
        engine::Object& root = engine.CreateRoot("root");
        Pin(ui::EnsureRect(root), {0, 0, width, height});
        root.AddComponent<ui::Image>().SetColor(background);
        return root;
    }
    engine::Object& Box(engine::Object& parent, ui::Rect at, std::string name = "box") {
        engine::Object& o = parent.AddChild(std::move(name));
        Pin(ui::EnsureRect(o), at);
        return o;
    }
    ui::Image& Fill(engine::Object& parent, ui::Rect at, ui::Colour colour) {
        auto& image = Box(parent, at, "fill").AddComponent<ui::Image>();
        image.SetColor(colour);
        return image;
    }
    ui::Text& Label(engine::Object& parent, ui::Rect at, std::string text, int size = 20) {
        auto& label = Box(parent, at, "label").AddComponent<ui::Text>();
        label.SetText(std::move(text));
        label.fontSize = size;
        label.color = kBlack;
        return label;
    }

    // Lays everything out, then draws `root` into an image the size of its box.
    Surface Draw(const engine::Object& root) {
        layout.ForceUpdateCanvases();
        const auto& rect = root.GetComponent<ui::RectTransform>()->rect;
        Surface s(static_cast<int>(rect.width), static_cast<int>(rect.height));
        SharedRenderer().Render(root, s);
        return s;
    }
};

// The smallest box holding every pixel (inside `within`, the whole image by default) that
// passes `test`; empty when none does.
template <class Test>
ui::Rect BoundsWhere(const Surface& s, Test test, ui::Rect within = {0, 0, -1, -1}) {
    if (within.width < 0)
        within = {0, 0, static_cast<float>(s.width()), static_cast<float>(s.height())};
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(within.y); y < static_cast<int>(within.y + within.height); ++y)
        for (int x = static_cast<int>(within.x); x < static_cast<int>(within.x + within.width); ++x)
            if (test(s.Pixel(x, y))) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

// Where anything but `background` was drawn.
inline ui::Rect InkBounds(const Surface& s, Rgba8 background, ui::Rect within = {0, 0, -1, -1}) {
    return BoundsWhere(
        s, [background](Rgba8 p) { return p != background; }, within);
}

// Where exactly `colour` was drawn.
inline ui::Rect ColourBounds(const Surface& s, Rgba8 colour, ui::Rect within = {0, 0, -1, -1}) {
    return BoundsWhere(
        s, [colour](Rgba8 p) { return p == colour; }, within);
}

inline constexpr Rgba8 kWhitePixel{255, 255, 255, 255};

}  // namespace zarvo::render::test
