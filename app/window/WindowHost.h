// Runs the app in a desktop window that stands for the phone, on the real clock: portrait, the
// 720 x 1280 canvas scaled to fit the window whole and centred (bars on the sides left over),
// drawn at the window's pixel density. Each frame the window's events go to the event system
// (pointer points turned into canvas units, the wheel, typed text, editing keys with Shift and
// Ctrl, the system clipboard) and the engine runs a frame; in its Render phase the screen is
// drawn (by the render layer) and shown again only when what it shows changed. Gallery picks open
// the app's own file picker over the screen. The phone's never-sleep setting keeps the screen saver
// off. Music goes to the sound device. Closing the window or Ctrl+Q ends the program.
//
// SDL stays inside the .cpp.
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "app/AppRuntime.h"

namespace zarvo::app {

struct WindowError {
    // True when there is no screen to show a window on: no X or Wayland display, or SDL could
    // only offer a driver that draws nowhere. The program then tells the person to run headless.
    bool noDisplay = false;
    std::string message;
};

class WindowHost {
  public:
    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window (not yet drawn in).
    std::expected<void, WindowError> Open();
    // Runs the app until the window is closed; returns the program's exit status.
    int Run(AppRuntime& app);

  private:
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
};

}  // namespace zarvo::app
