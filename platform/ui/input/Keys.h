// The keys the event system acts on, and the modifiers held with them. Letters come only with
// Ctrl (select all, copy, paste, cut); typed characters arrive as text input instead.
#pragma once

namespace zarvo::ui {

enum class Key {
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Enter,
    Tab,
    Escape,
    A,
    C,
    V,
    X
};

struct Mods {
    bool shift = false;
    bool ctrl = false;
};

}  // namespace zarvo::ui
