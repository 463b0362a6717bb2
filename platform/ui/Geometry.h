// Plain values the UI is described in.
#pragma once

namespace zarvo::ui {

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

inline constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline constexpr Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
// Component by component.
inline constexpr Vec2 Scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// A box: x, y is its top-left corner, y grows downwards (the way it is drawn).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// Straight (not premultiplied) colour, each channel 0..1; white unless said otherwise.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Colour&) const = default;
};

// Space kept free inside a box, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

}  // namespace zarvo::ui
