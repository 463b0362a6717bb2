// The accounts against the loopback stand-in backend through curl, on the fast-forward clock.
// BM_LoginToMenuAndNews: from the press of the login button to the frame that shows the menu page
// and the three news windows (the password written to the credential store on the way). Goal:
// under 20 ms. BM_StartWithStoredLogin: the app composed and its screen loaded with a login stored
// (the password read from the credential store), up to the frame that shows the menu page. Goal:
// under 100 ms. Both use the desktop's Secret Service when a session bus is there (counter
// `secret_service` 1; run under dbus-run-session with gnome-keyring, see README.md), else an
// in-memory store (0).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Scripts/Managers/NewsManager.h"
#include "Scripts/Managers/PlayFabManager.h"
#include "app/AppRuntime.h"
#include "app/HeadlessHost.h"
#include "bench/BenchSupport.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/http/CurlTransport.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "services/BackendServer.h"

namespace zarvo::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "BENCH";
constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "s3cret-pw";
constexpr double kLimitSeconds = 5;

bool HasSessionBus() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

struct Fixture {
    Fixture() {
        QuietLog();
        folder = fs::temp_directory_path() / ("zarvo-bench-accounts-" + std::to_string(::getpid()) +
                                              "-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        std::ofstream(folder / "remote-config.json")
            << R"({"GPTAPIKey":"bench-key","isNewsAvailable":false})";
        server.Start();
        server.AddPlayer(kEmail, kPassword, "Ann");
        server.SetNews({{"Season 2", "New maps are live."},
                        {"(Not Closable) Update", "Please update."},
                        {"Tips", "<b>Three</b> tips."}});
        settings.languageModelBaseUrl = "http://127.0.0.1:9";
        settings.textToImageBaseUrl = "http://127.0.0.1:9";
        settings.backendBaseUrl = server.baseUrl();
        settings.loginTitleId = kTitle;
        settings.recoveryTitleId = kTitle;
        settings.dataFolder = (folder / "data").string();
        settings.remoteConfigSource = (folder / "remote-config.json").string();
    }
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Composes the app; without a session bus the password goes to memory instead.
    std::unique_ptr<app::AppRuntime> Compose() {
        auto app = std::make_unique<app::AppRuntime>(clock, settings,
                                                     std::make_unique<http::CurlTransport>());
        if (!HasSessionBus()) app->engine().facilities().credentials = &memory;
        return app;
    }

    // Frames back to back until `done` holds; false after kLimitSeconds.
    template <class F>
    bool FramesUntil(app::AppRuntime& app, F done) {
        const auto until = Clock::now() + std::chrono::duration<double>(kLimitSeconds);
        while (!done()) {
            if (Clock::now() > until) return false;
            app.engine().Frame();
        }
        return true;
    }

    fs::path folder;
    services::BackendServer server{{.titleIds = {kTitle}}};
    config::Settings settings;
    engine::FastForwardClock clock;
    credentials::MemoryCredentialStore memory;
};

engine::Object* Find(app::AppRuntime& app, const char* name) {
    return app::FindObject(app.engine(), name);
}

int OpenNewsWindows() {
    NewsManager* news = NewsManager::Instance.get();
    if (!news || !news->NewsWindowParent) return 0;
    int open = 0;
    for (auto& child : news->NewsWindowParent->children())
        if (auto* w = child->GetComponent<ui::kit::ModalWindow>();
            w && w != news->NewsWindow.get() && w->isOn() && !child->pendingDestroy())
            ++open;
    return open;
}

void BM_LoginToMenuAndNews(benchmark::State& state) {
    Fixture f;
    auto app = f.Compose();
    app->LoadBuilderScreen();
    app->engine().Frame();
    PlayFabManager* accounts = PlayFabManager::Instance.get();
    engine::Object* page = Find(*app, "LoginSignUpPage");
    engine::Object* menu = Find(*app, "MenuPage");
    auto* button = Find(*app, "LoginButton")->GetComponent<ui::Button>();
    if (!accounts || !page || !menu || !button) {
        state.SkipWithError("the accounts page is not on the screen");
        return;
    }
    long frames = 0, renders = 0;
    const auto pageRenders = [&] {
        int n = 0;
        for (render::Camera* camera : render::Camera::EnabledIn(app->engine()))
            n += camera->renderCount();
        return n;
    };
    for (auto _ : state) {
        // Logged out, the earlier news windows gone, the form filled and shown.
        accounts->Logout();
        if (NewsManager* news = NewsManager::Instance.get()) {
            std::vector<engine::Object*> windows;
            for (auto& child : news->NewsWindowParent->children())
                if (child.get() != &news->NewsWindow->gameObject()) windows.push_back(child.get());
            for (engine::Object* window : windows) app->engine().Destroy(*window);
        }
        page->SetActive(true);
        accounts->Login_EmailField->SetText(kEmail);
        accounts->Login_PassField->SetText(kPassword);
        app->engine().Frame();
        f.FramesUntil(*app, [&] { return app->backend().InFlight() == 0; });

        const int rendersBefore = pageRenders();
        const auto start = Clock::now();
        button->Press();
        const bool reached = f.FramesUntil(*app, [&] {
            ++frames;
            return menu->activeSelf() && OpenNewsWindows() == 3;
        });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        renders += pageRenders() - rendersBefore;
        if (!reached) {
            state.SkipWithError("the menu page and three news windows did not show");
            break;
        }
        // The statistics and the account information finish before the next round.
        f.FramesUntil(*app, [&] { return app->backend().InFlight() == 0; });
    }
    state.counters["secret_service"] = HasSessionBus() ? 1 : 0;
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["page_renders"] =
        static_cast<double>(renders) / static_cast<double>(state.iterations());
    state.counters["logins_counted"] =
        static_cast<double>(f.server.Statistic(kEmail, "LoginCounts").value_or(0));
}
BENCHMARK(BM_LoginToMenuAndNews)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_StartWithStoredLogin(benchmark::State& state) {
    Fixture f;
    {
        // A login stored by an earlier run: the address saved with the preferences, the password
        // in the credential store.
        auto first = f.Compose();
        first->prefs().SetString(PlayFabManager::kEmailKey, kEmail);
        auto& store = *first->engine().facilities().credentials;
        store.Store(PlayFabManager::kPasswordEntry, kPassword, nullptr);
        const auto read = store.Read(PlayFabManager::kPasswordEntry);  // after the write
        if (!read || !*read) {
            state.SkipWithError("the password cannot be stored");
            return;
        }
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        auto app = f.Compose();
        app->LoadBuilderScreen();
        engine::Object* menu = Find(*app, "MenuPage");
        const bool reached = menu && f.FramesUntil(*app, [&] { return menu->activeSelf(); });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!reached) {
            state.SkipWithError("the stored login did not reach the menu page");
            break;
        }
        f.FramesUntil(*app, [&] { return app->backend().InFlight() == 0; });
    }
    state.counters["secret_service"] = HasSessionBus() ? 1 : 0;
}
BENCHMARK(BM_StartWithStoredLogin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

}  // namespace
}  // namespace zarvo::bench
