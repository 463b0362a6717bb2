// SDL's key presses as the event system's keys: Ctrl shortcuts on any keyboard layout, and the
// keypad's second meanings.
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <optional>

#include "app/window/SdlKeys.h"

namespace zarvo::app {
namespace {

using ui::Key;

TEST(SdlKeys, ShortcutsGoByTheLetterOrByTheKeysPlaceAndTheKeypadMovesWithoutNumLock) {
    constexpr std::int32_t kCyrillicEm = 0x43C;  // "м", where a Russian layout has the V key
    constexpr std::int32_t kGreekChi = 0x3C7;    // "χ", where a Greek layout has the X key
    const struct {
        const char* what;
        std::int32_t keycode, scancode;
        std::uint16_t mods;
        std::optional<Key> key;
    } cases[] = {
        {"Ctrl+V", SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL, Key::V},
        {"Command+C", SDLK_c, SDL_SCANCODE_C, KMOD_LGUI, Key::C},
        {"V without Ctrl types", SDLK_v, SDL_SCANCODE_V, KMOD_NONE, std::nullopt},
        {"Ctrl+м on the V key", kCyrillicEm, SDL_SCANCODE_V, KMOD_LCTRL, Key::V},
        {"Ctrl+χ on the X key", kGreekChi, SDL_SCANCODE_X, KMOD_RCTRL, Key::X},
        {"м without Ctrl types", kCyrillicEm, SDL_SCANCODE_V, KMOD_NONE, std::nullopt},
        // A Latin layout that moves the letters (AZERTY's A sits where QWERTY has Q) goes by
        // the letter.
        {"AZERTY's Ctrl+A", SDLK_a, SDL_SCANCODE_Q, KMOD_LCTRL, Key::A},
        {"Ctrl+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LCTRL, std::nullopt},
        {"keypad 4, NumLock off", SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NONE, Key::Left},
        {"keypad 7, NumLock off", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, Key::Home},
        {"keypad point, NumLock off", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE,
         Key::Delete},
        {"keypad 4, NumLock on types", SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NUM, std::nullopt},
        {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, Key::Enter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeyFromSdl(c.keycode, c.scancode, c.mods), c.key);
    }
    EXPECT_EQ(ShortcutLetter(kCyrillicEm, SDL_SCANCODE_Q), 'q') << "Ctrl+Q ends the program";
    EXPECT_EQ(ShortcutLetter(SDLK_1, SDL_SCANCODE_1), 0);
}

}  // namespace
}  // namespace zarvo::app
