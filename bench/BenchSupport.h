// What the benchmarks share: the builder's screen on a manual clock with a web that never answers,
// a whole run against the loopback stand-ins, scratch folders, a chat reply in the stand-in's real
// shape, and the process's memory figures.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Managers/VideoManager.h"
#include "app/AppRuntime.h"
#include "app/HeadlessHost.h"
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

// A new folder under the temporary directory, named for `what` and this process.
std::filesystem::path ScratchFolder(const std::string& what);

// The headless host's actions from their text form; none, with `error` set, when one does not
// read.
std::vector<app::Action> ParseActions(std::initializer_list<const char*> lines, std::string& error);

// One run of the app in this process the way `zarvo --headless` makes it: the stand-ins started
// on 127.0.0.1, the app composed on curl and the fast-forward clock with the stand-ins' remote
// configuration and `dataFolder`, then the host's actions.
struct StandInRun {
    std::string error;        // empty when every action went through
    double appSeconds = 0;    // engine time the run covered, mostly jumped over
    std::size_t records = 0;  // slide records at the end
    std::size_t slides = 0;   // slide texts at the end (the pages an export writes)
};
StandInRun RunWithStandIns(const std::filesystem::path& dataFolder,
                           const std::vector<app::Action>& actions);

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

// The process's peak memory over the measured stretches of a benchmark: Begin and End around
// each (with the timing paused), Report once at the end as peak_MB and growth_MB (the peak less
// the resident size at Begin).
class PeakMemory {
  public:
    void Begin();
    void End();
    void Report(benchmark::State& state) const;

  private:
    long baseKb_ = 0, peakKb_ = 0, growthKb_ = 0;
};

}  // namespace zarvo::bench
