// An ads manager on a manual clock with an SDK stand-in of its own that answers at once, local
// preferences in a file of their own, and the builder's screen root the SDK's windows go over.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Managers/AdsManager.h"
#include "platform/ads/AdsSdk.h"
#include "platform/config/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LocalTime.h"
#include "platform/engine/Log.h"
#include "platform/prefs/LocalPreferences.h"

namespace zarvo {

// The manager's private operations, for tests.
struct AdsManagerTestAccess {
    static void LoadInterstitialAd(AdsManager& m) { m.LoadInterstitialAd(); }
    static void LoadRewardedAd(AdsManager& m) { m.LoadRewardedAd(); }
    static void LoadAppOpenAd(AdsManager& m) { m.LoadAppOpenAd(); }
    static void DestroyInterstitialAd(AdsManager& m) { m.DestroyInterstitialAd(); }
    static void DestroyAppOpenAd(AdsManager& m) { m.DestroyAppOpenAd(); }
};

namespace test {

using engine::LogKind;
using engine::LogLine;
using Lines = std::vector<LogLine>;

inline LogLine Plain(std::string text) {
    return {LogKind::Plain, std::move(text)};
}
inline LogLine Error(std::string text) {
    return {LogKind::Error, std::move(text)};
}

// A script whose reports come without delay.
inline ads::StandInScript QuickScript() {
    ads::StandInScript s;
    s.reportDelayMs = 0;
    s.banner.delayMs = s.interstitial.delayMs = s.rewarded.delayMs = s.appOpen.delayMs = 0;
    return s;
}

struct AdsFixture : ::testing::Test {
    // 2026-06-15 12:00:00 UTC; the tests read local time through the same functions as the app.
    static constexpr engine::CalendarMicros kStart = 1'781'524'800LL * 1'000'000;

    engine::ManualClock clock;
    engine::Engine engine{clock};
    config::Settings settings;
    std::filesystem::path prefsPath;
    std::unique_ptr<prefs::LocalPreferences> prefs;
    std::unique_ptr<ads::AdsSdk> sdk;  // after the engine: its thread ends first
    AdsManager* manager = nullptr;
    engine::LogCapture log;

    explicit AdsFixture(ads::StandInScript script = QuickScript()) {
        clock.calendarAtZero = kStart;
        prefsPath = std::filesystem::path(::testing::TempDir()) /
                    ("ads-prefs-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        std::filesystem::remove(prefsPath);
        prefs = std::make_unique<prefs::LocalPreferences>(prefsPath.string());
        sdk = std::make_unique<ads::AdsSdk>(engine, std::move(script));
        sdk->SetWindowParent([this] { return engine.FindRoot("Canvas"); });
        auto& f = engine.facilities();
        f.settings = &settings;
        f.prefs = prefs.get();
        f.ads = sdk.get();
    }
    ~AdsFixture() override {
        sdk->Flush();
        sdk.reset();
        std::filesystem::remove(prefsPath);
    }

    // Loads a screen with the manager; its first frame starts it (the consent step).
    void LoadScreen() {
        engine.LoadScreen([this](engine::Engine& e) {
            manager = &e.CreateRoot("Ads").AddComponent<AdsManager>();
            e.CreateRoot("Canvas");
        });
    }

    // Lets every report under way arrive: the SDK's thread, then the frame loop's hand-over.
    void Settle() {
        for (int i = 0; i < 100; ++i) {
            sdk->Flush();
            engine.Frame();
            if (!sdk->Busy() && engine.handOver().Empty()) return;
        }
    }

    // The lines written by `action` and the reports it leads to.
    Lines LinesOf(const std::function<void()>& action) {
        Settle();
        log.Clear();
        action();
        Settle();
        return log.lines();
    }

    engine::CalendarMicros Now() { return engine::CalendarNow(clock); }
    // Puts the clock at a calendar moment.
    void SetNow(engine::CalendarMicros moment) { clock.Set(moment - clock.calendarAtZero); }

    engine::Object* Find(const std::string& name) {
        for (auto& root : engine.roots())
            if (auto* o = FindIn(*root, name)) return o;
        return nullptr;
    }
    static engine::Object* FindIn(engine::Object& o, const std::string& name) {
        if (o.name == name && !o.pendingDestroy()) return &o;
        for (auto& child : o.children())
            if (auto* found = FindIn(*child, name)) return found;
        return nullptr;
    }
};

}  // namespace test
}  // namespace zarvo
