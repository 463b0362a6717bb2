// What the benchmarks share: the builder's screen on a manual clock with a web that never answers,
// a chat reply in the stand-in's real shape, and the process's memory figures.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "Scripts/Managers/VideoManager.h"
#include "app/AppRuntime.h"
#include "platform/config/Settings.h"
#include "platform/engine/Clock.h"
#include "platform/http/Transport.h"

namespace zarvo::bench {

// Requests stay in flight unanswered, so nothing arrives while a frame is measured. The builder's
// screen makes none when idle; `started` tells whether it did.
class SilentTransport final : public http::Transport {
  public:
    http::TransferId Start(http::RequestSpec, Completion) override { return ++started; }
    void Abort(http::TransferId) override {}
    void Poll() override {}
    std::size_t InFlight() const override { return 0; }

    http::TransferId started = 0;
};

// The builder's screen loaded and started, the keyword page shown, the remote configuration read
// from a file; the clock moves only through Tick.
class BuilderBench {
  public:
    BuilderBench();
    ~BuilderBench();
    BuilderBench(const BuilderBench&) = delete;
    BuilderBench& operator=(const BuilderBench&) = delete;

    engine::Engine& engine() { return app->engine(); }
    VideoManager& builder() const;
    bool Shown(const std::string& name);

    // One frame of `seconds` (a 60 Hz frame by default).
    void Tick(double seconds = 1.0 / 60);
    void Ticks(int frames);

    std::filesystem::path folder;
    engine::ManualClock clock;
    SilentTransport* web = nullptr;  // owned by the app's web client
    std::unique_ptr<app::AppRuntime> app;
};

// Turns the log's standard-error sink off: measured code logs, and the lines would bury the table.
void QuietLog();

// Settings for a screen that sends nothing while measured: well-formed service addresses, the
// data folder and a remote configuration file (with the key) inside `folder`.
config::Settings SilentSettings(const std::filesystem::path& folder);

// The stand-in's chat reply for the app's own request about `keywords`, with a longer five-slide
// deck as its message content: points are added from the stand-in's decks on other topics until
// the reply holds at least `bytes`, the length a model gives when asked for about 200 words a
// slide, which the stand-in's own decks fall below.
std::string LongChatReply(const std::string& keywords, std::size_t bytes);

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when it cannot be read.
long StatusKb(const char* field);
// Sets the peak resident size back to the current one, so VmHWM measures what follows.
bool ResetPeakMemory();

}  // namespace zarvo::bench
