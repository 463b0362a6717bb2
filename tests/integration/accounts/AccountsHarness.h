// The builder's screen with its accounts, against the loopback stand-in backend over the real
// curl transport, on a hand-moved clock that moves only while no transfer is out. The password
// store is an in-memory stand-in that outlives restarts of the app, as the desktop's keyring
// outlives the app; the preferences live in a file, so a restart sees what the last run saved.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Managers/PlayFabManager.h"
#include "app/AppRuntime.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/ui/kit/ModalWindow.h"
#include "platform/ui/kit/SlidingNotification.h"
#include "services/BackendServer.h"

namespace zarvo::test {

inline constexpr const char* kLoginTitle = "L0G1N";
inline constexpr const char* kRecoveryTitle = "REC0V";
inline constexpr const char* kEmail = "ann@example.com";
inline constexpr const char* kPassword = "s3cret-pw";

class AccountsHarness {
  public:
    AccountsHarness();
    ~AccountsHarness();
    AccountsHarness(const AccountsHarness&) = delete;
    AccountsHarness& operator=(const AccountsHarness&) = delete;

    engine::LogCapture log;  // first, so it sees the whole run
    services::BackendServer server{{.titleIds = {kLoginTitle, kRecoveryTitle}}};
    credentials::MemoryCredentialStore credentials;
    engine::ManualClock clock;
    std::unique_ptr<app::AppRuntime> app;

    // Starts the app: the screen loads and its first frame runs the components' starts. A
    // stored login, when given, is put where the last successful login would have left it.
    bool Start(std::optional<std::string> storedEmail = std::nullopt,
               std::optional<std::string> storedPassword = std::nullopt);
    // Quits the app (its preferences are saved) and starts it again.
    bool Restart();

    PlayFabManager& accounts() const;
    engine::Object* Find(const std::string& name) const;
    bool Shown(const std::string& name) const;
    void Type(const std::string& field, const std::string& text);
    void Press(const std::string& button);
    std::string TextOf(const std::string& field) const;
    ui::kit::SlidingNotification& notification() const;
    // The news windows made so far (the template not counted), in the parent's order.
    std::vector<ui::kit::ModalWindow*> NewsWindows() const;

    // Frames until `done` holds (false when `realLimit` ran out first).
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds realLimit = std::chrono::seconds(10));
    // Until no backend call is out, then one frame more.
    bool Settle();
    // Frames worth `seconds` of app time.
    void RunFor(double seconds);

    std::optional<std::string> StoredEmail() const;
    std::optional<std::string> StoredPassword() const;
    std::vector<std::string> ErrorLines() const;
    std::size_t Mark() const { return log.lines().size(); }
    std::vector<std::string> TextsSince(std::size_t from) const;
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path PreferencesFile() const { return folder_ / "data" / "preferences.json"; }

  private:
    std::filesystem::path folder_;
};

}  // namespace zarvo::test
