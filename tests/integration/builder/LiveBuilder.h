// The builder's screen on the real web stack: curl over loopback against the stand-in services,
// with the app's clock moved by hand so that the builder's long pauses and its watches cost no
// wall time, and a test decides when a reply arrives relative to them.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Managers/VideoManager.h"
#include "app/AppRuntime.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/ui/kit/SlidingNotification.h"
#include "services/StandInServer.h"
#include "tests/support/ScratchFolder.h"

namespace zarvo::test {

struct LiveOptions {
    std::string key = "live-test-key";  // the key the stand-in services expect
    // The key the remote configuration hands out, when it is to differ from `key`: it is then
    // served by a second stand-in that holds this key.
    std::optional<std::string> handedOutKey;
};

class LiveBuilder {
  public:
    explicit LiveBuilder(LiveOptions options = {});
    ~LiveBuilder();
    LiveBuilder(const LiveBuilder&) = delete;
    LiveBuilder& operator=(const LiveBuilder&) = delete;

    engine::LogCapture log;  // first, so it sees the whole run
    services::StandInServer server;
    std::unique_ptr<services::StandInServer> configServer;
    engine::ManualClock clock;
    std::unique_ptr<app::AppRuntime> app;

    // Whether the remote configuration arrived before the test started.
    bool configured() const { return configured_; }

    VideoManager& builder() const;
    engine::Object* Find(const std::string& name) const;
    bool Shown(const std::string& name) const;
    ui::kit::SlidingNotification& notification() const;
    double now() { return engine::ToSeconds(clock.Now()); }

    // "chat=status:500" and the like; false when the text is no fault.
    bool SetFault(const std::string& text);
    void ClearFault(const std::string& endpoint);

    // Frames (each: one frame, about a millisecond of real time, then the clock moves by `step`
    // seconds, but only when no web transfer is out, so replies arrive at no cost of app time)
    // until `done` holds or `realLimit` of wall time runs out; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, double step = 0.1,
                  std::chrono::milliseconds realLimit = std::chrono::seconds(10));
    // Runs frames until the clock has moved by `seconds`, also while transfers are out (so held
    // replies and time-outs take app time). False when the wall-time limit ran out first.
    bool Pass(double seconds, double step = 0.1,
              std::chrono::milliseconds realLimit = std::chrono::seconds(10));

    // Types the keywords and presses the make button, as a person would.
    void Make(const std::string& keywords);
    void PressCancel();

    // The error lines of the log, in order, holding `part`.
    std::vector<std::string> ErrorLines(const std::string& part) const;

  private:
    ScratchFolder folder_{"zarvo-live"};
    bool configured_ = false;
    bool fetched_ = false;
};

}  // namespace zarvo::test
