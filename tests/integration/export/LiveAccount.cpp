/*
 * Starts a loopback game backend, builds the whole app against it and opens the builder's screen,
 * so that a test can make real backend calls frame by frame. The constructor ties server, settings
 * and app together; the other methods reach the app through `app` or the managers' global
 * instances, so they need a constructor that got that far. LogIn and Settle both wait through
 * RunUntil, which drives the frames. The destructor takes the app down before the server and the
 * log go.
 */
#include "tests/integration/export/LiveAccount.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "Scripts/Managers/SlidingNotifyManager.h"
#include "platform/http/CurlTransport.h"
#include "platform/image/Picture.h"
#include "tests/support/LiveFrames.h"
#include "tests/support/LogOnFailure.h"

namespace zarvo::test {

LiveAccount::LiveAccount() {
    // The screen logs a lot; a failing test prints the log instead.
    engine::Log::SetStderr(false);
    dataFolder_ = folder_ / "data";
    // A failed start leaves `app` null, so a test has to check it before it calls anything that
    // goes through the app.
    if (!server.Start()) return;
    server.AddPlayer(kAccountEmail, kAccountPassword);

    config::Settings settings;
    // Nothing here calls the language-model or picture services; should it, it stays on loopback.
    settings.languageModelBaseUrl = "http://127.0.0.1:9";
    settings.textToImageBaseUrl = "http://127.0.0.1:9";
    settings.backendBaseUrl = server.baseUrl();
    settings.loginTitleId = kAccountTitle;
    settings.dataFolder = dataFolder_.string();
    // A configuration file, as a fetched one would be, so start-up logs no error of its own.
    const auto config = folder_ / "remote-config.json";
    std::ofstream(config) << R"({"GPTAPIKey":"account-test-key","isNewsAvailable":false})";
    settings.remoteConfigSource = config.string();
    app =
        std::make_unique<app::AppRuntime>(clock, settings, std::make_unique<http::CurlTransport>());
    // Each random pick becomes its lower bound, so runs do not differ by chance.
    app->device().randomOverride = [](int min, int) { return min; };
    app->LeaveOutDeviceServices();
    app->LoadBuilderScreen();
    app->engine().Frame();
}

LiveAccount::~LiveAccount() {
    // Done by hand, not left to the members' destruction, so that the log printed below also holds
    // what the shutdown wrote.
    app.reset();  // aborts what is still out while the server runs
    PrintLogIfFailed(log);
    engine::Log::SetStderr(true);
}

DataManager& LiveAccount::data() const {
    return *DataManager::Instance.get();
}
ExportManager& LiveAccount::exporter() const {
    return *ExportManager::instance.get();
}
VideoManager& LiveAccount::builder() const {
    return *VideoManager::Instance.get();
}
ui::kit::SlidingNotification& LiveAccount::notification() const {
    return *SlidingNotifyManager::instance->notificationManager.get();
}

bool LiveAccount::LogIn() {
    // A rejected login sets `answered` but not `ok`, so it ends the wait at once instead of using
    // up the time limit.
    bool answered = false, ok = false;
    app->backend().LoginWithEmailAddress(
        "", kAccountEmail, kAccountPassword,
        [&](const backend::LoginResult&) { answered = ok = true; },
        [&](const backend::PlayFabError&) { answered = true; });
    return RunUntil([&] { return answered; }) && ok && app->backend().IsClientLoggedIn();
}

bool LiveAccount::SetFault(const std::string& text) {
    std::string call;
    services::BackendFault fault;
    // Parsed before the server is touched, so a text that is no fault leaves the server's faults
    // as they were.
    if (!services::ParseBackendFaultSpec(text, call, fault)) return false;
    server.SetFault(call, fault);
    return true;
}

void LiveAccount::Deck(int slides) {
    VideoManager& b = builder();
    b.AddContent("The Deck", "", b.PlaceholderImage, "", nullptr, false);
    // Counts from 1: Deck(2) adds "The Deck", "Slide 1" and "Slide 2", three contents in all.
    for (int s = 1; s <= slides; ++s)
        b.AddContent("Slide " + std::to_string(s), "Point " + std::to_string(s),
                     image::MakePicture(64, 32, 0x3366CCFF), "", nullptr, false);
    app->engine().Frame();
}

bool LiveAccount::RunUntil(const std::function<bool()>& done, double step,
                           std::chrono::milliseconds realLimit) {
    return LiveFramesUntil(*app, clock, done, step, realLimit);
}

bool LiveAccount::Settle() {
    const bool settled = RunUntil([&] { return app->backend().InFlight() == 0; });
    // Runs even when the wait gave up; the result tells only whether the calls came to an end.
    app->engine().Frame();
    return settled;
}

std::vector<std::string> LiveAccount::TextsSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto lines = log.lines();
    // A `from` at or past the end gives an empty list.
    for (std::size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].text);
    return out;
}

std::vector<std::string> LiveAccount::ErrorLines() const {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.kind == engine::LogKind::Error) out.push_back(line.text);
    return out;
}

}  // namespace zarvo::test
