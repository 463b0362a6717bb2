// SDL's keys in the event system's terms. SDL's types stay out of this header: the key code is an
// SDL_Keycode, the scan code an SDL_Scancode, the modifiers an SDL_Keymod bit set.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/input/Keys.h"

namespace zarvo::app {

// Shift, and Ctrl (or the Command key, where the desktop uses it for copy and paste).
ui::Mods ModsFromSdl(std::uint16_t keymod);
// The Latin letter ('a' to 'z') a key stands for in a Ctrl shortcut, or 0: its own letter, or,
// where the layout gives the key a letter of another script (Cyrillic, Greek, Hebrew...), the
// letter at its place on the keyboard, as desktops treat Ctrl+C on such a layout.
char ShortcutLetter(std::int32_t keycode, std::int32_t scancode);
// The key the event system acts on, none for others. Letters count only with Ctrl held: typed
// characters come as text input. The keypad's digits are arrows, Home, End and Delete while
// NumLock is off.
std::optional<ui::Key> KeyFromSdl(std::int32_t keycode, std::int32_t scancode,
                                  std::uint16_t keymod);

}  // namespace zarvo::app
