// SDL's keys in the event system's terms. SDL's types stay out of this header: the key code is an
// SDL_Keycode, the modifiers an SDL_Keymod bit set.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/input/Keys.h"

namespace zarvo::app {

// Shift, and Ctrl (or the Command key, where the desktop uses it for copy and paste).
ui::Mods ModsFromSdl(std::uint16_t keymod);
// The key the event system acts on, none for others. Letters count only with Ctrl held: typed
// characters come as text input.
std::optional<ui::Key> KeyFromSdl(std::int32_t keycode, ui::Mods mods);

}  // namespace zarvo::app
