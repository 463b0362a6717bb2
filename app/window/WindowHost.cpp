#include "app/window/WindowHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "app/FilePicker.h"
#include "app/Letterbox.h"
#include "app/window/SdlAudioOutput.h"
#include "app/window/SdlKeys.h"
#include "platform/audio/PullAudioOutput.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSignature.h"
#include "platform/render/Renderer.h"
#include "platform/render/Surface.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutSystem.h"
#include "screens/BuilderScreen.h"

namespace zarvo::app {
namespace {

constexpr ui::Vec2 kCanvas{screens::kScreenWidth, screens::kScreenHeight};
constexpr auto kFramePeriod = std::chrono::microseconds(16'667);  // about 60 frames a second
constexpr float kWheelStep = 80;  // canvas units a wheel notch scrolls
constexpr SDL_Color kBars{24, 25, 29, 255};

// Why there is no window, and what to do instead; `why` names what SDL found, when it found
// something.
std::string NoDisplay(const std::string& why = "") {
    return "no display to open a window on" + (why.empty() ? "" : " (" + why + ")") +
           "; run with --headless (see --help)";
}

bool HasDisplayVariable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// Drivers SDL falls back to that show nothing to anyone.
bool DrawsNowhere(const char* driver) {
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

template <auto Fn>
struct SdlDeleter {
    template <class T>
    void operator()(T* p) const {
        Fn(p);
    }
};

// SDL's video subsystem for as long as it lives.
struct VideoSubsystem {
    bool up = false;
    ~VideoSubsystem() {
        if (up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
};

}  // namespace

struct WindowHost::Sdl {
    VideoSubsystem video;  // first, so it goes last
    std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>> window;
    std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_DestroyRenderer>> renderer;
    std::unique_ptr<SDL_Texture, SdlDeleter<SDL_DestroyTexture>> texture;
};

namespace {

// The canvas as the window shows it: drawn at the window's pixel size, kept
// in a texture, and shown again only when the drawing changed or the window asks for it.
class Screen {
  public:
    Screen(SDL_Renderer& renderer,
           std::unique_ptr<SDL_Texture, SdlDeleter<SDL_DestroyTexture>>& texture)
        : renderer_(renderer), texture_(texture) {}

    // Draws and shows the root when it looks different now or the window's size changed; shows
    // the last drawing again when `reshow`. True when something was shown.
    bool Update(const engine::Object& root, const Letterbox& box, bool reshow) {
        if (box.empty()) return false;
        const bool resized = !(box == box_) || !texture_;
        if (resized && !Resize(box)) return false;
        const std::uint64_t signature = render::RenderSignature(root);
        const bool redraw = resized || !drawn_ || signature != signature_;
        if (redraw) {
            // The renderer draws in canvas units; the scale maps them onto the pixels. The
            // surface is never smaller than the canvas, since the renderer takes its size in
            // pixels for the part of the canvas there is to draw.
            surface_.SetScale(box.scaleX, box.scaleY);
            if (!render::SharedRenderer().Render(root, surface_)) return false;
            SDL_UpdateTexture(texture_.get(), nullptr, surface_.Row(0), surface_.stride());
            signature_ = signature;
            drawn_ = true;
        }
        if (!redraw && !reshow) return false;
        SDL_SetRenderDrawColor(&renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
        SDL_RenderClear(&renderer_);
        const SDL_Rect into{box.x, box.y, box.width, box.height};
        SDL_RenderCopy(&renderer_, texture_.get(), nullptr, &into);
        SDL_RenderPresent(&renderer_);
        return true;
    }

  private:
    bool Resize(const Letterbox& box) {
        texture_.reset(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, box.width, box.height));
        if (!texture_) {
            engine::Log::Error(std::string("Cannot make the window's picture: ") + SDL_GetError());
            return false;
        }
        // Opaque on the screen: what the app leaves transparent shows as black, as on the phone.
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        surface_.Resize(std::max(box.width, static_cast<int>(kCanvas.x)),
                        std::max(box.height, static_cast<int>(kCanvas.y)));
        if (surface_.empty()) return false;
        box_ = box;
        drawn_ = false;
        return true;
    }

    SDL_Renderer& renderer_;
    std::unique_ptr<SDL_Texture, SdlDeleter<SDL_DestroyTexture>>& texture_;
    render::Surface surface_;
    Letterbox box_;
    std::uint64_t signature_ = 0;
    bool drawn_ = false;
};

ui::Clipboard SystemClipboard() {
    ui::Clipboard clipboard;
    clipboard.read = [] {
        std::string text;
        if (char* got = SDL_GetClipboardText()) {
            text = got;
            SDL_free(got);
        }
        return text;
    };
    clipboard.write = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    return clipboard;
}

void ApplyScreenSleep(bool neverSleep) {
    if (neverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace

WindowHost::WindowHost() : sdl_(std::make_unique<Sdl>()) {}

WindowHost::~WindowHost() = default;

std::expected<void, WindowError> WindowHost::Open() {
    if (!HasDisplayVariable()) return std::unexpected(WindowError{true, NoDisplay()});
    // The app decides about the screen saver (the phone's never-sleep setting), not SDL.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A click that brings the window forward also lands on what it points at.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::unexpected(WindowError{true, NoDisplay(std::string("SDL: ") + SDL_GetError())});
    sdl_->video.up = true;
    if (const char* driver = SDL_GetCurrentVideoDriver(); DrawsNowhere(driver))
        return std::unexpected(
            WindowError{true, NoDisplay(std::string("SDL offers only its '") +
                                        (driver ? driver : "none") + "' video driver")});

    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    const WindowSize size = InitialWindowSize(kCanvas, usable.w, usable.h);
    sdl_->window.reset(SDL_CreateWindow("Zarvo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.width, size.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!sdl_->window)
        return std::unexpected(
            WindowError{false, std::string("cannot open a window: ") + SDL_GetError()});
    SDL_SetWindowMinimumSize(sdl_->window.get(), 180, 320);
    sdl_->renderer.reset(SDL_CreateRenderer(sdl_->window.get(), -1, 0));
    if (!sdl_->renderer)
        sdl_->renderer.reset(SDL_CreateRenderer(sdl_->window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!sdl_->renderer)
        return std::unexpected(
            WindowError{false, std::string("cannot draw in the window: ") + SDL_GetError()});
    SDL_StartTextInput();
    return {};
}

int WindowHost::Run(AppRuntime& app) {
    if (!sdl_->renderer) return 1;
    SDL_Window* window = sdl_->window.get();
    SDL_Renderer* renderer = sdl_->renderer.get();
    engine::Engine& engine = app.engine();

    app.layout().SetCanvasSize(kCanvas);
    ui::EventSystem events;  // before the file picker, whose clicks are acted on after the events'
    events.Install(engine);
    events.SetScreenRoots({"Canvas"});
    events.SetClipboard(SystemClipboard());
    FilePicker picker(engine, app.gallery());

    // The music plays on the sound device; without one it is mixed on the frame loop and dropped.
    SdlAudioOutput speakers(app.audio());
    std::unique_ptr<audio::PullAudioOutput> silent;
    if (const std::string why = speakers.Open(); !why.empty()) {
        engine::Log::Info("No sound device (" + why + "): music plays silently");
        silent = std::make_unique<audio::PullAudioOutput>(app.audio(), &engine);
    }

    device::Device& device = app.device();
    ApplyScreenSleep(device.neverSleep());
    device.onSleepChanged = ApplyScreenSleep;

    Letterbox box;
    auto measure = [&] {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer, &dw, &dh);
        SDL_GetWindowSize(window, &ww, &wh);
        box = FitCanvas(kCanvas, dw, dh, ww, wh);
    };
    measure();

    bool quit = false, reshow = true, pressed = false;
    bool textIsShortcuts = false;  // the text input that follows a Ctrl shortcut's key
    auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    measure();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    reshow = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    const ui::Vec2 at = box.ToCanvas(static_cast<float>(e.button.x),
                                                     static_cast<float>(e.button.y));
                    events.PointerDown(at.x, at.y);
                    pressed = true;
                }
                break;
            case SDL_MOUSEMOTION:
                if (pressed) {
                    const ui::Vec2 at = box.ToCanvas(static_cast<float>(e.motion.x),
                                                     static_cast<float>(e.motion.y));
                    events.PointerMove(at.x, at.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && pressed) {
                    const ui::Vec2 at = box.ToCanvas(static_cast<float>(e.button.x),
                                                     static_cast<float>(e.button.y));
                    events.PointerUp(at.x, at.y);
                    pressed = false;
                }
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                const ui::Vec2 at = box.ToCanvas(static_cast<float>(x), static_cast<float>(y));
                const float turns = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                                : e.wheel.preciseY;
                if (turns != 0) events.Wheel(at.x, at.y, turns * kWheelStep);
                break;
            }
            case SDL_TEXTINPUT:
                // On a layout of another script, the key of a Ctrl shortcut also types its
                // letter: that text is the shortcut's, not the user's.
                if (!textIsShortcuts) events.TextInput(e.text.text);
                textIsShortcuts = false;
                break;
            case SDL_KEYDOWN: {
                const SDL_Keysym& k = e.key.keysym;
                const ui::Mods mods = ModsFromSdl(k.mod);
                const char shortcut = mods.ctrl ? ShortcutLetter(k.sym, k.scancode) : 0;
                textIsShortcuts = shortcut != 0;
                if (shortcut == 'q') {
                    quit = true;
                } else if (k.sym == SDLK_ESCAPE && picker.shown()) {
                    picker.Cancel();
                } else if (auto key = KeyFromSdl(k.sym, k.scancode, k.mod)) {
                    events.KeyDown(*key, mods);
                }
                break;
            }
            default:
                break;
        }
    };

    // The screen is painted in the engine's Render phase, after the cameras have painted the
    // pictures it shows.
    Screen screen(*renderer, sdl_->texture);
    bool announced = false;
    const int paint = engine.AddHook(engine::Phase::Render, [&] {
        const engine::Object* root = engine.FindRoot("Canvas");
        if (!root || !screen.Update(*root, box, reshow)) return;
        reshow = false;
        if (announced) return;
        announced = true;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        engine::Log::Info("Window shown: " + std::to_string(ww) + "x" + std::to_string(wh) +
                          " points, canvas at " + std::to_string(box.width) + "x" +
                          std::to_string(box.height) + " pixels (video " +
                          SDL_GetCurrentVideoDriver() + ", renderer " +
                          (info.name ? info.name : "?") + ")");
    });

    using Clock = std::chrono::steady_clock;
    Clock::time_point next = Clock::now();
    while (!quit) {
        // Input as it comes, until the next frame is due.
        SDL_Event e;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
        for (bool got = wait > 0 ? SDL_WaitEventTimeout(&e, static_cast<int>(wait))
                                 : SDL_PollEvent(&e);
             got; got = SDL_PollEvent(&e))
            handle(e);
        if (quit) break;
        const Clock::time_point now = Clock::now();
        if (now < next) continue;
        next += kFramePeriod;
        if (next < now) next = now + kFramePeriod;  // late: no burst of frames to catch up
        engine.Frame();
    }

    engine.RemoveHook(paint);
    device.onSleepChanged = nullptr;
    return 0;
}

}  // namespace zarvo::app
