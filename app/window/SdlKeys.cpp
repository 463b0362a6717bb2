#include "app/window/SdlKeys.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>

namespace zarvo::app {

ui::Mods ModsFromSdl(std::uint16_t keymod) {
    ui::Mods mods;
    mods.shift = (keymod & KMOD_SHIFT) != 0;
    mods.ctrl = (keymod & (KMOD_CTRL | KMOD_GUI)) != 0;
    return mods;
}

std::optional<ui::Key> KeyFromSdl(std::int32_t keycode, ui::Mods mods) {
    using ui::Key;
    switch (keycode) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_ESCAPE:
            return Key::Escape;
        default:
            break;
    }
    if (!mods.ctrl) return std::nullopt;
    switch (keycode) {
        case SDLK_a:
            return Key::A;
        case SDLK_c:
            return Key::C;
        case SDLK_v:
            return Key::V;
        case SDLK_x:
            return Key::X;
        default:
            return std::nullopt;
    }
}

}  // namespace zarvo::app
