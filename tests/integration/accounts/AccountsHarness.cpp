/*
 * Runs the app headless against a loopback backend and lets a test drive its account screens by
 * object name. The constructor starts the server and makes a private folder, Start builds the app
 * on both, and the remaining helpers act on that app or read what it left behind. Time is a manual
 * clock that moves only in RunUntil and RunFor, while network traffic is real. Server, credentials
 * and folder belong to the harness and outlive the app, which is what gives Restart its meaning.
 */
#include "tests/integration/accounts/AccountsHarness.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <thread>

#include "Scripts/Managers/NewsManager.h"
#include "Scripts/Managers/SlidingNotifyManager.h"
#include "app/HeadlessHost.h"
#include "platform/http/CurlTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "tests/support/LogOnFailure.h"

namespace zarvo::test {

AccountsHarness::AccountsHarness() {
    engine::Log::SetStderr(false);
    // The process id and a random number keep test processes running side by side out of each
    // other's files.
    folder_ =
        std::filesystem::temp_directory_path() / ("zarvo-accounts-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "remote-config.json")
        << R"({"GPTAPIKey":"accounts-test-key","isNewsAvailable":false})";
    server.Start();
}

AccountsHarness::~AccountsHarness() {
    app.reset();  // aborts what is still out while the server runs
    PrintLogIfFailed(log);
    engine::Log::SetStderr(true);
    // The error code overload is used so that a failed removal does not throw out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool AccountsHarness::Start(std::optional<std::string> storedEmail,
                            std::optional<std::string> storedPassword) {
    // The constructor does not look at the result of server.Start(), so a server that could not
    // listen shows up here.
    if (server.port() <= 0) return false;
    config::Settings settings;
    // Nothing here calls the language-model or picture services; should it, it stays on loopback.
    settings.languageModelBaseUrl = "http://127.0.0.1:9";
    settings.textToImageBaseUrl = "http://127.0.0.1:9";
    settings.backendBaseUrl = server.baseUrl();
    settings.loginTitleId = kLoginTitle;
    settings.recoveryTitleId = kRecoveryTitle;
    settings.dataFolder = (folder_ / "data").string();
    settings.remoteConfigSource = (folder_ / "remote-config.json").string();
    app =
        std::make_unique<app::AppRuntime>(clock, settings, std::make_unique<http::CurlTransport>());
    // Credentials and stored values go in before LoadBuilderScreen, so the screen's objects find
    // them from their first moment. Setting them later would test a different start.
    app->engine().facilities().credentials = &credentials;
    if (storedEmail) app->prefs().SetString(PlayFabManager::kEmailKey, *storedEmail);
    if (storedPassword) credentials.Store(PlayFabManager::kPasswordEntry, *storedPassword, nullptr);
    app->LoadBuilderScreen();
    app->engine().Frame();
    return PlayFabManager::Instance.get() != nullptr;
}

// Models closing and reopening the app: preferences under the data folder and the harness's
// credentials are there for the new run. The reset is needed because Start builds the new
// AppRuntime before its assignment would destroy the old one, so two would exist for a moment.
bool AccountsHarness::Restart() {
    app.reset();
    return Start();
}

// Valid only after Start has returned true, since the instance is dereferenced unchecked.
PlayFabManager& AccountsHarness::accounts() const {
    return *PlayFabManager::Instance.get();
}

engine::Object* AccountsHarness::Find(const std::string& name) const {
    return app::FindObject(app->engine(), name);
}

bool AccountsHarness::Shown(const std::string& name) const {
    const engine::Object* o = Find(name);
    return o && o->activeInHierarchy();
}

// ASSERT_NE leaves only this function, so after a missing field the test is marked failed but its
// next statements still run. Press behaves the same way.
void AccountsHarness::Type(const std::string& field, const std::string& text) {
    engine::Object* o = Find(field);
    ASSERT_NE(o, nullptr) << field;
    o->GetComponent<ui::InputField>()->SetText(text);
}

void AccountsHarness::Press(const std::string& button) {
    engine::Object* o = Find(button);
    ASSERT_NE(o, nullptr) << button;
    o->GetComponent<ui::Button>()->Press();
}

std::string AccountsHarness::TextOf(const std::string& field) const {
    engine::Object* o = Find(field);
    // The marker makes a comparison fail with a readable message where an empty string could pass
    // for an empty field.
    return o ? o->GetComponent<ui::InputField>()->text() : "<no such field>";
}

ui::kit::SlidingNotification& AccountsHarness::notification() const {
    return *SlidingNotifyManager::instance->notificationManager.get();
}

std::vector<ui::kit::ModalWindow*> AccountsHarness::NewsWindows() const {
    std::vector<ui::kit::ModalWindow*> windows;
    NewsManager* news = NewsManager::Instance.get();
    engine::Object* parent = news ? news->NewsWindowParent.get() : nullptr;
    if (!parent) return windows;
    // NewsWindow itself can sit under the same parent, so it is left out of the result. The
    // pointers stay owned by the scene.
    for (auto& child : parent->children())
        if (auto* w = child->GetComponent<ui::kit::ModalWindow>(); w && w != news->NewsWindow.get())
            windows.push_back(w);
    return windows;
}

// Checks the condition before the limit, so a condition already met runs no frame, and one met by
// the last frame still counts.
bool AccountsHarness::RunUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds realLimit) {
    const auto until = std::chrono::steady_clock::now() + realLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        app->engine().Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The clock stands still while a transfer is active, so a slow real reply does not use up
        // the app's simulated time. Otherwise each round adds 0.02 seconds.
        if (app->web().active() == 0) clock.AdvanceSeconds(0.02);
    }
    return true;
}

bool AccountsHarness::Settle() {
    const bool settled = RunUntil([&] { return app->backend().InFlight() == 0; });
    // One more frame lets the app act on the last reply before the test looks at the screen.
    app->engine().Frame();
    return settled;
}

void AccountsHarness::RunFor(double seconds) {
    // Moves in whole steps without real waiting: 0.25 seconds takes three steps, 0.3 in all.
    for (double t = 0; t < seconds; t += 0.1) {
        clock.AdvanceSeconds(0.1);
        app->engine().Frame();
    }
}

std::optional<std::string> AccountsHarness::StoredEmail() const {
    auto& prefs = app->prefs();
    // Keeps a missing entry apart from a stored empty string.
    if (!prefs.HasKey(PlayFabManager::kEmailKey)) return std::nullopt;
    return prefs.GetString(PlayFabManager::kEmailKey);
}

std::optional<std::string> AccountsHarness::StoredPassword() const {
    const auto& entries = credentials.entries();
    const auto at = entries.find(PlayFabManager::kPasswordEntry);
    if (at == entries.end()) return std::nullopt;
    return at->second;
}

std::vector<std::string> AccountsHarness::ErrorLines() const {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.kind == engine::LogKind::Error) out.push_back(line.text);
    return out;
}

// `from` is a line count noted earlier, so the result holds what was logged after that point, and
// nothing when no line was added.
std::vector<std::string> AccountsHarness::TextsSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto lines = log.lines();
    for (std::size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].text);
    return out;
}

}  // namespace zarvo::test
