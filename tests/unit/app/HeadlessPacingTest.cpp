// The headless host lets a frame stand for a display frame while steps go frame by frame: a fade
// takes its length in frames of app time, not its length in real time, however cheap a frame is.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Scripts/Managers/SlidingNotifyManager.h"
#include "Scripts/Managers/VideoManager.h"
#include "app/AppRuntime.h"
#include "app/HeadlessHost.h"
#include "platform/config/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/kit/SlidingNotification.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedTransport.h"
#include "tests/support/Spawn.h"

namespace zarvo::test {
namespace {

// The builder's screen run by the headless host against a scripted web, settled after start-up.
struct HeadlessPacing : ::testing::Test {
    ScratchFolder folder{"zarvo-pacing"};
    engine::FastForwardClock clock;
    config::Settings settings = [this] {
        config::Settings s;
        s.languageModelBaseUrl = "https://llm.test";
        s.textToImageBaseUrl = "https://img.test";
        s.dataFolder = (folder / "data").string();
        return s;
    }();
    app::AppRuntime app{clock, settings, std::make_unique<ScriptedTransport>()};
    std::optional<app::HeadlessHost> host;

    void SetUp() override {
        app.LeaveOutDeviceServices();
        app.LoadBuilderScreen();
        host.emplace(app, clock);
        host->Settle();
    }
};

TEST_F(HeadlessPacing, AFadeTakesItsLengthInDisplayFrames) {
    ASSERT_TRUE(SlidingNotifyManager::instance);
    ui::kit::SlidingNotification& notice =
        *SlidingNotifyManager::instance->notificationManager.get();
    notice.animationSeconds = 0.5f;
    notice.enableTimer = false;
    ui::CanvasGroup* group = notice.canvasGroup.get();
    ASSERT_NE(group, nullptr);
    notice.Open();

    const auto start = app.engine().frameCount();
    while (group->alpha < 1.f && app.engine().frameCount() - start < 10000) host->Step();
    const auto frames = app.engine().frameCount() - start;
    EXPECT_EQ(group->alpha, 1.f);
    // 0.5 s at 60 frames a second, give or take the frames around it.
    EXPECT_GE(frames, 25u);
    EXPECT_LE(frames, 35u);
}

// A run of frames may leave the clock jumped to the next deadline; what the next action starts
// still reads the present time, so a request gets its whole time-out.
TEST_F(HeadlessPacing, ARequestStartedAfterAJumpGetsItsWholeTimeOut) {
    ASSERT_EQ(host->Run({{"frames", "100", ""}}), "");  // past the start-up's fades

    engine::Engine& engine = app.engine();
    ClosureKeeper spawn;  // a deadline far ahead, for the next frame to jump to
    VideoManager::Instance->StartCoroutine(
        spawn([]() -> engine::Routine { co_await engine::WaitForSeconds{100}; }));
    engine::Ticks pressedAt = 0;
    std::uint64_t pressedIn = 0, answeredIn = 0;
    std::optional<http::Reply> reply;
    http::RequestHandle request;
    auto& button = engine.FindRoot("Canvas")->AddChild("SendButton").AddComponent<ui::Button>();
    button.onClick.AddPersistent([&] {
        pressedAt = engine.time();
        pressedIn = engine.frameCount();
        request = app.web().Send({"GET", "https://svc.test/slow", {}, {}}, 0.2, [&](http::Reply r) {
            answeredIn = engine.frameCount();
            reply = std::move(r);
        });
    });

    const engine::Ticks start = engine.time();
    // The run ends settling: with the request never answered, its time-out ends it.
    ASSERT_EQ(host->Run({{"frames", "1", ""}, {"press", "SendButton", ""}, {"frames", "3", ""}}),
              "");
    ASSERT_GT(pressedAt - start, engine::Seconds(1)) << "the frame before the press took the jump";
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->error, "Request timeout");
    EXPECT_GT(answeredIn - pressedIn, 4u) << "timed out in the frame after the press";
}

}  // namespace
}  // namespace zarvo::test
