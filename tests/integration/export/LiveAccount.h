// The builder's screen with its game backend pointed at the loopback stand-in backend, over the
// real curl transport, on a hand-moved clock: for the statistics writer and the export's count.
// The clock moves only while no web transfer is out, so no reply ever meets the backend client's
// time-out and the export's page waits cost no wall time.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/ExportManager.h"
#include "Scripts/Managers/VideoManager.h"
#include "app/AppRuntime.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/ui/kit/SlidingNotification.h"
#include "services/BackendServer.h"
#include "tests/support/ScratchFolder.h"

namespace zarvo::test {

inline constexpr const char* kAccountTitle = "E7X0P";
inline constexpr const char* kAccountEmail = "ann@example.com";
inline constexpr const char* kAccountPassword = "s3cret-pw";

class LiveAccount {
  public:
    LiveAccount();
    ~LiveAccount();
    LiveAccount(const LiveAccount&) = delete;
    LiveAccount& operator=(const LiveAccount&) = delete;

    engine::LogCapture log;  // first, so it sees the whole run
    services::BackendServer server{{.titleIds = {kAccountTitle}}};
    engine::ManualClock clock;
    std::unique_ptr<app::AppRuntime> app;  // null when the server could not start

    DataManager& data() const;
    ExportManager& exporter() const;
    VideoManager& builder() const;
    ui::kit::SlidingNotification& notification() const;
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Adds the stand-in player and logs it in through the backend's login call (the settings'
    // login title); false when the login failed or got no answer.
    bool LogIn();
    // "UpdatePlayerStatistics=throttled" and the like (BackendFaults.h); false when the text is no
    // fault.
    bool SetFault(const std::string& text);
    // A title slide and `slides` more, put in as the editor does.
    void Deck(int slides);

    // Frames (one frame, about a millisecond of wall time, then `step` seconds of app time when
    // no transfer is out) until `done` holds or `realLimit` runs out; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, double step = 0.1,
                  std::chrono::milliseconds realLimit = std::chrono::seconds(10));
    // Until no backend call is out (and one more frame for what its answer started).
    bool Settle();

    // The log's texts from `from` on (see Mark), in order.
    std::vector<std::string> TextsSince(std::size_t from = 0) const;
    std::size_t Mark() const { return log.lines().size(); }
    std::vector<std::string> ErrorLines() const;

  private:
    ScratchFolder folder_{"zarvo-account"};
    std::filesystem::path dataFolder_;
};

}  // namespace zarvo::test
