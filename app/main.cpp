// zarvo: the app. In a desktop window on the real clock, or headless on the fast-forward clock
// driven by a script of user actions; offline by default against the loopback stand-ins of the
// web services.
//
// Built twice: as zarvo, without the window host, and as zarvo-window (ZARVO_WINDOW_PROGRAM)
// with it. zarvo hands a run without --headless over to zarvo-window beside it, so that the
// headless road never loads SDL and what it pulls in.
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/Managers/ExportManager.h"
#include "Scripts/Managers/VideoManager.h"
#include "app/AppRuntime.h"
#include "app/HeadlessHost.h"
#include "app/SettingsLoader.h"
#ifdef ZARVO_WINDOW_PROGRAM
#include "app/window/WindowHost.h"
#endif
#include "platform/engine/Log.h"
#include "platform/engine/Module.h"
#include "platform/http/CurlTransport.h"
#include "platform/links/RecordingLinkOpener.h"
#include "services/BackendNewsFile.h"
#include "services/BackendServer.h"
#include "services/StandInServer.h"

using namespace zarvo;

// In the sanitizer build: fontconfig keeps the configuration it parses for the life of the
// process, which the leak checker would otherwise report at exit (the test programs say the same).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

const char* kUsage =
    "Usage: zarvo [--online] [--log=FILE] [settings flags]\n"
    "       zarvo --headless [--online] [--keywords=TEXT] [--do=ACTION]... [--log=FILE] [settings "
    "flags]\n"
    "\n"
    "Runs the presentation builder. Offline by default: the loopback stand-ins of the web "
    "services\n"
    "start on 127.0.0.1 and the app is pointed at them; --online uses the settings as given.\n"
    "\n"
    "Without --headless the app opens in a window that stands for the phone (a display is "
    "needed).\n"
    "Close the window or press Ctrl+Q to quit.\n"
    "\n"
    "  --headless        runs without a window, on a clock that skips the app's waits, driven by\n"
    "                    the actions below; without actions the builder's screen starts, runs its\n"
    "                    start-up, and the program ends\n"
    "  --keywords=TEXT   types TEXT into the keyword field, presses make and waits for the editor\n"
    "  --do=ACTION       one user action, in order: type OBJECT=TEXT, press OBJECT, wait OBJECT,\n"
    "                    frames N, pick PATH, cancel-pick, export, screenshot PNG, preview PNG,\n"
    "                    push-token TOKEN, push-message [SENDER], listen SECONDS,\n"
    "                    save-audio WAV,\n"
    "                    ad ShowInterstitialAd|ShowRewardedAd|ShowAppOpenAd|DestroyRewardedAd\n"
    "                    (an OBJECT is a name or a path like BoxList/2/TitleField)\n"
    "  --online          uses the web services the settings name instead of the stand-ins\n"
    "  --offline-news=FILE  title news of the stand-in game backend: a JSON array of\n"
    "                    {\"Title\": ..., \"Body\": ...}, newest first\n"
    "  --offline-slides=N  the stand-in's decks have N content slides (default 5)\n"
    "  --offline-picture=WxH  the stand-in serves every picture at W x H (default: the size\n"
    "                    asked for, 512x512)\n"
    "  --log=FILE        also writes the log to FILE\n"
    "\n"
    "Accounts: the controls are on the account page (AccountButton on the keyword page). To\n"
    "register, log in and export in one run (the stand-in backend counts the login and the\n"
    "export):\n"
    "  zarvo --headless --do=\"press InfoLaterButton\" --do=\"press AccountButton\" \\\n"
    "    --do=\"press ShowSignUpButton\" --do=\"type RegNameField=Ann\" \\\n"
    "    --do=\"type RegEmailField=ann@example.com\" --do=\"type RegPassField=s3cret-pw\" \\\n"
    "    --do=\"press RegisterButton\" --do=\"wait Notification\" --do=\"press SignUpBackButton\" "
    "\\\n"
    "    --do=\"type LoginEmailField=ann@example.com\" --do=\"type LoginPassField=s3cret-pw\" \\\n"
    "    --do=\"press LoginButton\" --do=\"wait MenuPage\" --do=\"press MenuMakeButton\" \\\n"
    "    --keywords=\"Solar energy\" --do=export\n"
    "The password is kept in the desktop's Secret Service; the next start logs in by itself.\n\n";

// The title the app uses when the settings name none (any title serves on the stand-in).
constexpr const char* kOfflineTitle = "ZARVO";

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

#ifndef ZARVO_WINDOW_PROGRAM
// Runs zarvo-window from beside this program with the same arguments; returns only when it
// could not.
int ExecWindowProgram(char** argv) {
    const std::string window = engine::BesideTheProgram("zarvo-window");
    if (window.empty()) {
        std::fprintf(stderr,
                     "zarvo: cannot find the window program: this program's path is unknown\n");
        return 1;
    }
    std::fflush(stdout);
    argv[0] = const_cast<char*>(window.c_str());
    ::execv(window.c_str(), argv);
    std::fprintf(stderr, "zarvo: cannot start the window program %s: %s\n", window.c_str(),
                 std::strerror(errno));
    return 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // Pages, pictures and their decodes are megabyte buffers made and freed over and over: kept in
    // the heap once freed, the next one reuses pages already mapped instead of faulting in fresh
    // zeroed ones from the kernel.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    std::vector<std::string> args(argv + 1, argv + argc);
    config::Settings settings;
    std::string text;
    if (ReadFile(app::DefaultSettingsPath(), text)) {
        if (auto error = app::ApplySettingsText(text, settings); !error.empty()) {
            std::fprintf(stderr, "zarvo: %s: %s\n", app::DefaultSettingsPath().c_str(),
                         error.c_str());
            return 2;
        }
    }
    app::ApplyEnvironment(settings);
    std::vector<std::string> rest;
    if (auto error = app::ApplyFlags(args, settings, rest); !error.empty()) {
        std::fprintf(stderr, "zarvo: %s\n", error.c_str());
        return 2;
    }
    app::FinishSettings(settings);

    bool online = false, headless = false;
    std::vector<services::BackendNewsItem> offlineNews;
    services::DeckShape offlineDeck;
    std::vector<app::Action> actions;
    std::string logFile;
    for (const auto& arg : rest) {
        app::Action action;
        if (arg == "--help" || arg == "-h") {
            std::printf("%s%s", kUsage, app::SettingsHelp().c_str());
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--online") {
            online = true;
        } else if (arg.rfind("--keywords=", 0) == 0) {
            for (const char* step : {"type KeywordsField=", "press MakeButton", "wait MainPage"}) {
                std::string line = step;
                if (line.back() == '=') line += arg.substr(11);
                app::ParseAction(line, action);
                actions.push_back(action);
            }
        } else if (arg.rfind("--do=", 0) == 0) {
            if (auto error = app::ParseAction(arg.substr(5), action); !error.empty()) {
                std::fprintf(stderr, "zarvo: %s\n", error.c_str());
                return 2;
            }
            actions.push_back(action);
        } else if (arg.rfind("--offline-news=", 0) == 0) {
            std::string error;
            if (!services::ReadNewsFile(arg.substr(15), offlineNews, error)) {
                std::fprintf(stderr, "zarvo: %s\n", error.c_str());
                return 2;
            }
        } else if (arg.rfind("--offline-slides=", 0) == 0) {
            if (!services::ParseContentSlides(arg.substr(17), offlineDeck.contentSlides)) {
                std::fprintf(stderr, "zarvo: --offline-slides takes 1 to %d\n",
                             services::kMostContentSlides);
                return 2;
            }
        } else if (arg.rfind("--offline-picture=", 0) == 0) {
            if (!services::ParsePictureSize(arg.substr(18), offlineDeck.pictureWidth,
                                            offlineDeck.pictureHeight)) {
                std::fprintf(stderr, "zarvo: --offline-picture takes WxH, sides 16 to %d\n",
                             services::kLargestServedSide);
                return 2;
            }
        } else if (arg.rfind("--log=", 0) == 0) {
            logFile = arg.substr(6);
        } else {
            std::fprintf(stderr, "zarvo: unknown argument '%s' (see --help)\n", arg.c_str());
            return 2;
        }
    }

    if (!actions.empty() && !headless) {
        std::fprintf(stderr, "zarvo: actions need --headless (see --help)\n");
        return 2;
    }
#ifndef ZARVO_WINDOW_PROGRAM
    if (!headless) return ExecWindowProgram(argv);
#endif
    if (!logFile.empty() && !engine::Log::OpenFile(logFile)) {
        std::fprintf(stderr, "zarvo: cannot write the log file %s\n", logFile.c_str());
        return 2;
    }

#ifdef ZARVO_WINDOW_PROGRAM
    // The window first: without a display there is nothing to start the rest for.
    std::unique_ptr<app::WindowHost> window;
    if (!headless) {
        window = std::make_unique<app::WindowHost>();
        if (auto opened = window->Open(); !opened) {
            std::fprintf(stderr, "zarvo: %s\n", opened.error().message.c_str());
            return opened.error().noDisplay ? 2 : 1;
        }
    }
#endif

    std::unique_ptr<services::StandInServer> standIns;
    if (!online) {
        services::StandInServer::Options options;
        options.deck = offlineDeck;
        standIns = std::make_unique<services::StandInServer>(options);
        if (!standIns->Start()) {
            std::fprintf(stderr, "zarvo: the offline stand-ins could not start on 127.0.0.1\n");
            return 1;
        }
        settings.languageModelBaseUrl = standIns->baseUrl();
        settings.textToImageBaseUrl = standIns->baseUrl();
        settings.remoteConfigSource = standIns->baseUrl() + "/remote-config";
        settings.connectivitySites = standIns->baseUrl() + std::string(services::kConnectivityPath);
        engine::Log::Info("Offline: web services stood in by " + standIns->baseUrl());
    }
    // The game backend is stood in too, unless the settings name one (a test's own, say). Its
    // players live as long as this run.
    std::unique_ptr<services::BackendServer> backendStandIn;
    if (!online && settings.backendBaseUrl.empty()) {
        backendStandIn =
            std::make_unique<services::BackendServer>(services::BackendServer::Options{});
        backendStandIn->SetNews(offlineNews);
        if (!backendStandIn->Start()) {
            std::fprintf(stderr, "zarvo: the offline game backend could not start on 127.0.0.1\n");
            return 1;
        }
        settings.backendBaseUrl = backendStandIn->baseUrl();
        engine::Log::Info("Offline: game backend stood in by " + backendStandIn->titleUrl(""));
    }
    if (!online && settings.loginTitleId.empty()) settings.loginTitleId = kOfflineTitle;
    if (!online && settings.recoveryTitleId.empty())
        settings.recoveryTitleId = settings.loginTitleId;

#ifdef ZARVO_WINDOW_PROGRAM
    if (window) {
        engine::RealClock clock;
        app::AppRuntime runtime(clock, settings, std::make_unique<http::CurlTransport>());
        runtime.DrawAdsOverScreen();
        runtime.LoadBuilderScreen();
        return window->Run(runtime);
    }
#endif

    engine::FastForwardClock clock;
    app::AppRuntime runtime(clock, settings, std::make_unique<http::CurlTransport>());
    // Links pressed in a headless run are written to the log, not opened.
    runtime.SetLinkOpener(std::make_unique<links::RecordingLinkOpener>(true));
    runtime.DrawAdsOverScreen();
    runtime.LoadBuilderScreen();
    app::HeadlessHost host(runtime, clock);
    const std::string error = host.Run(actions);
    if (!error.empty()) {
        engine::Log::Error("zarvo: " + error);
        return 1;
    }
    // What the editor holds now, for whoever ran us.
    if (VideoManager* builder = VideoManager::Instance.get();
        builder && !builder->videoContents.empty()) {
        std::printf("Presentation \"%s\": %zu slides\n", builder->videoContents[0].Title.c_str(),
                    builder->videoContents.size());
        for (std::size_t i = 1; i < builder->videoContents.size(); ++i)
            std::printf("  %zu. %s\n", i, builder->videoContents[i].Title.c_str());
    }
    if (ExportManager* exporter = ExportManager::instance.get();
        exporter && !exporter->lastSavedPath().empty())
        std::printf("PDF: %s\n", exporter->lastSavedPath().c_str());
    return 0;
}
