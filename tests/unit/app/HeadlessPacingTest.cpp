// The headless host lets a frame stand for a display frame while steps go frame by frame: a fade
// takes its length in frames of app time, not its length in real time, however cheap a frame is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "Scripts/Managers/SlidingNotifyManager.h"
#include "app/AppRuntime.h"
#include "app/HeadlessHost.h"
#include "platform/config/Settings.h"
#include "platform/ui/kit/SlidingNotification.h"
#include "tests/support/ScriptedTransport.h"

namespace zarvo::test {
namespace {

TEST(HeadlessPacing, AFadeTakesItsLengthInDisplayFrames) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("zarvo-pacing-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(std::random_device{}()));
    {
        engine::FastForwardClock clock;
        config::Settings settings;
        settings.languageModelBaseUrl = "https://llm.test";
        settings.textToImageBaseUrl = "https://img.test";
        settings.dataFolder = (folder / "data").string();
        app::AppRuntime app(clock, settings, std::make_unique<ScriptedTransport>());
        app.LeaveOutDeviceServices();
        app.LoadBuilderScreen();
        app::HeadlessHost host(app, clock);
        host.Settle();

        ASSERT_TRUE(SlidingNotifyManager::instance);
        ui::kit::SlidingNotification& notice =
            *SlidingNotifyManager::instance->notificationManager.get();
        notice.animationSeconds = 0.5f;
        notice.enableTimer = false;
        ui::CanvasGroup* group = notice.canvasGroup.get();
        ASSERT_NE(group, nullptr);
        notice.Open();

        const auto start = app.engine().frameCount();
        while (group->alpha < 1.f && app.engine().frameCount() - start < 10000) host.Step();
        const auto frames = app.engine().frameCount() - start;
        EXPECT_EQ(group->alpha, 1.f);
        // 0.5 s at 60 frames a second, give or take the frames around it.
        EXPECT_GE(frames, 25u);
        EXPECT_LE(frames, 35u);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace zarvo::test
