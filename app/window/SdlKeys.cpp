/*
 * Translates SDL key codes and modifier bits into the event system's keys, keeping no state
 * between calls. KeyFromSdl tries the editing keys first, then the keypad, then the Ctrl letters.
 * ModsFromSdl and ShortcutLetter serve that last step and can also be called on their own.
 */
#include "app/window/SdlKeys.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

namespace zarvo::app {

ui::Mods ModsFromSdl(std::uint16_t keymod) {
    ui::Mods mods;
    mods.shift = (keymod & KMOD_SHIFT) != 0;
    mods.ctrl = (keymod & (KMOD_CTRL | KMOD_GUI)) != 0;
    return mods;
}

char ShortcutLetter(std::int32_t keycode, std::int32_t scancode) {
    // SDL's letter key codes are the lowercase ASCII values, with or without Shift, so the cast is
    // enough.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<char>(keycode);
    // A character of another script: SDL gives such a key its code point as its key code.
    const bool otherScript = keycode >= 0x80 && (keycode & SDLK_SCANCODE_MASK) == 0;
    // Counts from the A key's place: Cyrillic es (0x441) on the C key is two places on, giving
    // 'c'.
    if (otherScript && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
    // Digits, punctuation and keys without a character, such as arrows, whose codes carry the
    // scancode bit.
    return 0;
}

namespace {

// The keypad's second meanings, which it has while NumLock is off.
std::optional<ui::Key> KeypadMove(std::int32_t keycode) {
    using ui::Key;
    switch (keycode) {
        case SDLK_KP_4:
            return Key::Left;
        case SDLK_KP_6:
            return Key::Right;
        case SDLK_KP_8:
            return Key::Up;
        case SDLK_KP_2:
            return Key::Down;
        case SDLK_KP_7:
            return Key::Home;
        case SDLK_KP_1:
            return Key::End;
        case SDLK_KP_PERIOD:
            return Key::Delete;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<ui::Key> KeyFromSdl(std::int32_t keycode, std::int32_t scancode,
                                  std::uint16_t keymod) {
    using ui::Key;
    // Matched before any modifier is looked at, so these keys work with Shift or Ctrl held too.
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
    // SDL gives a keypad key the same code in either NumLock state, so the modifier bit must
    // decide.
    if ((keymod & KMOD_NUM) == 0)
        if (auto move = KeypadMove(keycode)) return move;
    // Without this, a plain typed 'a' would arrive as Key::A as well as text.
    if (!ModsFromSdl(keymod).ctrl) return std::nullopt;
    switch (ShortcutLetter(keycode, scancode)) {
        case 'a':
            return Key::A;
        case 'c':
            return Key::C;
        case 'v':
            return Key::V;
        case 'x':
            return Key::X;
        default:
            return std::nullopt;
    }
}

}  // namespace zarvo::app
