#include "tests/integration/builder/LiveBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "Scripts/Managers/SlidingNotifyManager.h"
#include "app/HeadlessHost.h"
#include "platform/http/CurlTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "services/Faults.h"
#include "tests/support/LiveFrames.h"
#include "tests/support/LogOnFailure.h"

namespace zarvo::test {
namespace {

services::StandInServer::Options ServerOptions(const std::string& key) {
    services::StandInServer::Options options;
    options.key = key;
    return options;
}

}  // namespace

LiveBuilder::LiveBuilder(LiveOptions options) : server(ServerOptions(options.key)) {
    // The builder's log is long (it logs every prompt); a failing test prints it instead.
    engine::Log::SetStderr(false);
    if (!server.Start()) return;
    std::string configBase = server.baseUrl();
    if (options.handedOutKey) {
        configServer =
            std::make_unique<services::StandInServer>(ServerOptions(*options.handedOutKey));
        if (!configServer->Start()) return;
        configBase = configServer->baseUrl();
    }

    config::Settings settings;
    settings.languageModelBaseUrl = server.baseUrl();
    settings.textToImageBaseUrl = server.baseUrl();
    settings.remoteConfigSource = configBase + "/remote-config";
    settings.dataFolder = (folder_ / "data").string();
    app =
        std::make_unique<app::AppRuntime>(clock, settings, std::make_unique<http::CurlTransport>());
    app->device().randomOverride = [](int min, int) { return min; };
    app->LeaveOutDeviceServices();
    // Subscribed before the screen wakes, so this runs just before the builder takes the key.
    app->remoteConfig().SubscribeFetchCompleted(
        [this](const remote_config::FetchResponse& response) {
            fetched_ = true;
            configured_ = response.success;
        });
    app->LoadBuilderScreen();
    RunUntil([this] { return fetched_; });
}

LiveBuilder::~LiveBuilder() {
    app.reset();  // aborts what is still out while the servers run
    PrintLogIfFailed(log);
    engine::Log::SetStderr(true);
}

VideoManager& LiveBuilder::builder() const {
    return *VideoManager::Instance.get();
}

engine::Object* LiveBuilder::Find(const std::string& name) const {
    return app::FindObject(app->engine(), name);
}

// An object that does not exist counts as not shown, just like one hidden by itself or through a
// parent.
bool LiveBuilder::Shown(const std::string& name) const {
    auto* object = Find(name);
    return object && object->activeInHierarchy();
}

ui::kit::SlidingNotification& LiveBuilder::notification() const {
    return *SlidingNotifyManager::instance->notificationManager.get();
}

// Text that cannot be parsed returns false and leaves the server's faults as they were.
bool LiveBuilder::SetFault(const std::string& text) {
    std::string endpoint;
    services::Fault fault;
    if (!services::ParseFaultSpec(text, endpoint, fault)) return false;
    server.SetFault(endpoint, fault);
    return true;
}

// Setting the empty fault is how one endpoint is cleared without touching the others.
void LiveBuilder::ClearFault(const std::string& endpoint) {
    server.SetFault(endpoint, services::Fault{});
}

bool LiveBuilder::RunUntil(const std::function<bool()>& done, double step,
                           std::chrono::milliseconds realLimit) {
    return LiveFramesUntil(*app, clock, done, step, realLimit);
}

bool LiveBuilder::Pass(double seconds, double step, std::chrono::milliseconds realLimit) {
    const auto realUntil = std::chrono::steady_clock::now() + realLimit;
    const engine::Ticks until = clock.Now() + engine::Seconds(seconds);
    while (clock.Now() < until) {
        if (std::chrono::steady_clock::now() > realUntil) return false;
        LiveFrame(*app, clock, std::min(step, engine::ToSeconds(until - clock.Now())), true);
    }
    app->engine().Frame();  // what the last move made due runs now
    return true;
}

// The field is filled before the press, because the press starts the generation.
void LiveBuilder::Make(const std::string& keywords) {
    builder().KeywordsField->SetText(keywords);
    builder().MakeVidBtn->Press();
}

// Does nothing when the button cannot be found, so a test should check that it is shown first.
void LiveBuilder::PressCancel() {
    if (auto* cancel = Find("CancelButton"))
        if (auto* button = cancel->GetComponent<ui::Button>()) button->Press();
}

std::vector<std::string> LiveBuilder::ErrorLines(const std::string& part) const {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.kind == engine::LogKind::Error && line.text.find(part) != std::string::npos)
            out.push_back(line.text);
    return out;
}

}  // namespace zarvo::test
