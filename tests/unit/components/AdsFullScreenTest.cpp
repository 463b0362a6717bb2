// The three full-screen formats: load reports, destroy, show, the reward line, and the app-open
// ad's validity window.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/ui/Button.h"
#include "tests/support/InZone.h"
#include "tests/unit/components/AdsFixture.h"

namespace zarvo::test {
namespace {

using ads::AdFormat;
using Outcome = ads::FormatScript::Outcome;
using Access = AdsManagerTestAccess;

constexpr engine::CalendarMicros kHour = 3600LL * engine::kMicrosPerSecond;
using namespace std::chrono_literals;

// The texts of one format, as the manager writes them.
struct FormatCase {
    const char* name;
    AdFormat format;
    void (*load)(AdsManager&);
    void (*destroy)(AdsManager&);
    void (AdsManager::*show)();
    std::shared_ptr<ads::FullScreenAd> AdsManager::*field;
    const char* loading;
    const char* destroying;
    const char* loadError;
    const char* neither;
    const char* loaded;
    const char* showing;
    const char* notReady;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

const FormatCase kFormats[] = {
    {"Interstitial", AdFormat::Interstitial, &Access::LoadInterstitialAd,
     &Access::DestroyInterstitialAd, &AdsManager::ShowInterstitialAd, &AdsManager::_interstitialAd,
     "Loading interstitial ad.", "Destroying interstitial ad.",
     "Interstitial ad failed to load an ad with error: ",
     "Unexpected error: Interstitial load event fired with null ad and null error.",
     "Interstitial ad loaded with response: ", "Showing interstitial ad.",
     "Interstitial ad is not ready yet."},
    {"Rewarded", AdFormat::Rewarded, &Access::LoadRewardedAd,
     [](AdsManager& m) { m.DestroyRewardedAd(); }, &AdsManager::ShowRewardedAd,
     &AdsManager::_rewardedAd, "Loading rewarded ad.", "Destroying rewarded ad.",
     "Rewarded ad failed to load an ad with error: ",
     "Unexpected error: Rewarded load event fired with null ad and null error.",
     "Rewarded ad loaded with response: ", "Showing rewarded ad.", "Rewarded ad is not ready yet."},
    {"AppOpen", AdFormat::AppOpen, &Access::LoadAppOpenAd, &Access::DestroyAppOpenAd,
     &AdsManager::ShowAppOpenAd, &AdsManager::_appOpenAd, "Loading app open ad.",
     "Destroying app open ad.", "App open ad failed to load an ad with error : ",
     "Unexpected error: App open ad load event fired with null ad and null error.",
     "App open ad loaded with response : ", "Showing app open ad.",
     "App open ad is not ready yet."},
};

// The manager on its screen, started, with the consent form left unanswered: only what a test
// asks for is loaded.
struct AdsFullScreen : AdsFixture {
    AdsFullScreen() {
        LoadScreen();
        Settle();
        log.Clear();
    }
    void SetOutcome(AdFormat format, Outcome outcome) {
        auto s = sdk->script();
        s.of(format).outcome = outcome;
        sdk->SetScript(s);
    }
    std::string LoadedLine(const FormatCase& c, const ads::FullScreenAd& ad) {
        return c.loaded + ad.GetResponseInfo()->ToString();
    }
    std::string Stored() { return prefs->GetString("ExpireTime"); }
    // What the preferences file on disk holds ("" before any save).
    std::string OnDisk() {
        std::ifstream in(prefsPath);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

struct EachFormat : AdsFullScreen, ::testing::WithParamInterface<FormatCase> {
    const FormatCase& c = GetParam();
    std::shared_ptr<ads::FullScreenAd>& field() { return manager->*c.field; }
    void Show() { (manager->*c.show)(); }
};

TEST_P(EachFormat, ShowBeforeTheLoadIsRefused) {
    EXPECT_EQ(LinesOf([&] { Show(); }), Lines{Error(c.notReady)});
}

TEST_P(EachFormat, ALoadedAdIsKeptShownAndThenRefusedOnceTheSdkSaysItCannotShowAgain) {
    Lines lines = LinesOf([&] { c.load(*manager); });
    ASSERT_NE(field(), nullptr);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], Plain(c.loading));
    EXPECT_EQ(lines[1], Plain(LoadedLine(c, *field())));
    EXPECT_EQ(lines.size(), c.format == AdFormat::AppOpen ? 3u : 2u);

    EXPECT_EQ(LinesOf([&] { Show(); }), Lines{Plain(c.showing)});
    EXPECT_EQ(sdk->adOnScreen(), field()) << "the ad is on the screen";
    EXPECT_NE(Find("FullScreenAdWindow"), nullptr);
    EXPECT_NE(field(), nullptr) << "a shown ad stays in its field";
    EXPECT_TRUE(sdk->CloseAd());
    engine.Frame();
    EXPECT_EQ(Find("FullScreenAdWindow"), nullptr);
    EXPECT_EQ(LinesOf([&] { Show(); }), Lines{Error(c.notReady)});
}

TEST_P(EachFormat, AnAdTheSdkStillCallsShowableShowsAgain) {
    auto s = sdk->script();
    s.showableOnce = false;
    sdk->SetScript(s);
    LinesOf([&] { c.load(*manager); });
    EXPECT_EQ(LinesOf([&] {
                  Show();
                  Show();
              }),
              (Lines{Plain(c.showing), Plain(c.showing)}));
    EXPECT_EQ(field()->timesShown(), 2);
}

TEST_P(EachFormat, AFailedLoadLeavesTheFieldEmpty) {
    SetOutcome(c.format, Outcome::Fails);
    const auto error = sdk->script().of(c.format).error;
    EXPECT_EQ(LinesOf([&] { c.load(*manager); }),
              (Lines{Plain(c.loading), Error(c.loadError + error.ToString())}));
    EXPECT_EQ(field(), nullptr);
    EXPECT_EQ(manager->expireTime(), engine::kEarliestLocal);
    EXPECT_EQ(LinesOf([&] { Show(); }), Lines{Error(c.notReady)});
}

TEST_P(EachFormat, AReportWithNeitherAdNorErrorIsAFailureOfItsOwn) {
    SetOutcome(c.format, Outcome::Neither);
    EXPECT_EQ(LinesOf([&] { c.load(*manager); }), (Lines{Plain(c.loading), Error(c.neither)}));
    EXPECT_EQ(field(), nullptr);
}

TEST_P(EachFormat, AMissingAdUnitFailsTheLoad) {
    settings = config::Settings{};
    settings.interstitialAdUnitId = settings.rewardedAdUnitId = settings.appOpenAdUnitId = "";
    const Lines lines = LinesOf([&] { c.load(*manager); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].kind, LogKind::Error);
    EXPECT_EQ(lines[1].text.rfind(c.loadError, 0), 0u) << lines[1].text;
    EXPECT_EQ(field(), nullptr);
}

// Only the first report of a load counts; the second ad is released, not kept.
TEST_P(EachFormat, TwoReportsForOneLoadKeepTheFirstAd) {
    SetOutcome(c.format, Outcome::Twice);
    const Lines lines = LinesOf([&] { c.load(*manager); });
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(lines[1], Plain(LoadedLine(c, *field())));
    EXPECT_EQ(lines.size(), c.format == AdFormat::AppOpen ? 3u : 2u);
    EXPECT_FALSE(field()->destroyed());
}

TEST_P(EachFormat, DestroyReleasesTheAdOnceAndALoadOverAnAdDestroysItFirst) {
    LinesOf([&] { c.load(*manager); });
    const auto first = field();
    const Lines reload = LinesOf([&] { c.load(*manager); });
    ASSERT_GE(reload.size(), 2u);
    EXPECT_EQ(reload[0], Plain(c.destroying));
    EXPECT_EQ(reload[1], Plain(c.loading));
    EXPECT_TRUE(first->destroyed());

    const auto second = field();
    EXPECT_EQ(LinesOf([&] {
                  c.destroy(*manager);
                  c.destroy(*manager);
              }),
              Lines{Plain(c.destroying)});
    EXPECT_TRUE(second->destroyed());
    EXPECT_EQ(field(), nullptr);
    EXPECT_EQ(LinesOf([&] { Show(); }), Lines{Error(c.notReady)});
}

// The load report reaches the manager in the frame loop only, and not at all once it is gone.
TEST_P(EachFormat, ReportsAreTakenInTheFrameLoopAndDroppedOnceTheManagerIsGone) {
    c.load(*manager);
    sdk->Flush();
    EXPECT_EQ(field(), nullptr) << "the report waits for the frame loop";
    engine.Frame();
    EXPECT_NE(field(), nullptr);

    field() = nullptr;
    c.load(*manager);
    sdk->Flush();
    engine.Destroy(manager->gameObject());
    log.Clear();
    engine.Frame();
    EXPECT_EQ(log.lines(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(AdsFullScreen, EachFormat, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFullScreen, DestroyingTheRewardedAdWithoutOneWritesNothing) {
    EXPECT_EQ(LinesOf([&] { manager->DestroyRewardedAd(); }), Lines{});
    EXPECT_EQ(LinesOf([&] { manager->ShowRewardedAd(); }),
              Lines{Error("Rewarded ad is not ready yet.")});
}

// The reward comes when the user closes the ad after it has run to its end.
TEST_F(AdsFullScreen, TheRewardLineWritesTheAmountInItsGeneralForm) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {10, "10"}, {2.5, "2.5"}, {0, "0"}, {1e20, "1E+20"}, {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        auto s = sdk->script();
        s.reward = {"coins", k.amount};
        s.showableOnce = false;
        sdk->SetScript(s);
        if (!manager->_rewardedAd) LinesOf([&] { Access::LoadRewardedAd(*manager); });
        EXPECT_EQ(
            LinesOf([&] {
                manager->ShowRewardedAd();
                engine.Frame();
                clock.AdvanceSeconds(s.rewardedSeconds);
                sdk->CloseAd();
            }),
            (Lines{Plain("Showing rewarded ad."),
                   Plain(std::string("Rewarded ad granted a reward: ") + k.text + " coins")}));
    }
}

TEST_F(AdsFullScreen, ARewardedAdClosedBeforeItsEndPaysNothing) {
    LinesOf([&] { Access::LoadRewardedAd(*manager); });
    EXPECT_EQ(LinesOf([&] {
                  manager->ShowRewardedAd();
                  engine.Frame();
                  clock.AdvanceSeconds(sdk->script().rewardedSeconds - 1);
                  sdk->CloseAd();
              }),
              Lines{Plain("Showing rewarded ad.")});
}

// The window counts down on the engine's clock and then says the reward is earned; its close
// button ends the ad.
TEST_F(AdsFullScreen, TheRewardedWindowShowsTheEndAndItsCloseButtonPays) {
    LinesOf([&] { Access::LoadRewardedAd(*manager); });
    manager->ShowRewardedAd();
    engine.Frame();
    engine::Object* ready = Find("AdRewardReady");
    ASSERT_NE(ready, nullptr);
    EXPECT_FALSE(ready->activeSelf());
    for (int i = 0; i < 20; ++i) {
        clock.AdvanceSeconds(1);
        engine.Frame();
    }
    EXPECT_TRUE(ready->activeSelf());
    EXPECT_EQ(LinesOf([&] { Find("AdCloseButton")->GetComponent<ui::Button>()->Press(); }),
              Lines{Plain("Rewarded ad granted a reward: 10 coins")});
    EXPECT_EQ(Find("FullScreenAdWindow"), nullptr);
}

// The validity step of an app-open ad that loads with "ExpireTime" holding `stored`.
struct Validity : AdsFullScreen {
    Lines LoadWith(const std::string& stored) {
        if (!stored.empty()) prefs->SetString("ExpireTime", stored);
        return LinesOf([&] { Access::LoadAppOpenAd(*manager); });
    }
    std::string ExpirationLine() {
        return "Expiration Time: " + engine::FormatLocalDateTime(manager->expireTime());
    }
};

TEST_F(Validity, WithNothingStoredANewWindowOfFourHoursIsStoredAtOnce) {
    const engine::CalendarMicros now = Now() + 123'456;  // a fraction of a second in it
    SetNow(now);
    const Lines lines = LoadWith("");
    EXPECT_EQ(manager->expireTime(), engine::ToLocal(now) + 4h);
    const std::string text = engine::FormatLocalDateTime(now + 4 * kHour);
    EXPECT_EQ(Stored(), text);
    EXPECT_NE(OnDisk().find(text), std::string::npos) << "saved, not only set";
    EXPECT_EQ(lines.back(), Plain("Expiration Time: " + text));
}

// A stored end still ahead is adopted as it is, even one further ahead than a window lasts (the
// clock was set back since it was stored); the preference is neither changed nor written.
TEST_F(Validity, AStoredEndStillAheadIsKeptUnchangedAndNotWritten) {
    for (engine::CalendarMicros ahead : {kHour, 10 * kHour}) {
        SCOPED_TRACE(ahead / kHour);
        manager->_appOpenAd = nullptr;
        const std::string stored = engine::FormatLocalDateTime(Now() + ahead);
        const Lines lines = LoadWith(stored);
        EXPECT_EQ(manager->expireTime(), *engine::ReadLocalDateTime(stored));
        EXPECT_EQ(Stored(), stored);
        EXPECT_EQ(OnDisk(), "") << "nothing was saved";
        EXPECT_EQ(lines.back(), Plain("Expiration Time: " + stored));
    }
}

// An end that is now, past, or unreadable opens a new window, which is stored.
TEST_F(Validity, AnEndedOrUnreadableStoredEndIsRenewed) {
    const std::string now = engine::FormatLocalDateTime(Now());
    const std::string cases[] = {
        now,                                               // ends this very second
        engine::FormatLocalDateTime(Now() - kHour),        // ended
        "garbage",                                         //
        "2026/06/15 13:00:00",                             // another form
        "15.06.2026 13:00:00",                             //
        " " + engine::FormatLocalDateTime(Now() + kHour),  // blank around it
        "2026-02-30 13:00:00",                             // no such day
        "2026-06-15 24:00:00",                             //
    };
    for (const std::string& stored : cases) {
        SCOPED_TRACE(stored);
        manager->_appOpenAd = nullptr;
        const engine::CalendarMicros at = Now();
        const Lines lines = LoadWith(stored);
        EXPECT_EQ(manager->expireTime(), engine::ToLocal(at) + 4h);
        EXPECT_EQ(Stored(), engine::FormatLocalDateTime(at + 4 * kHour));
        EXPECT_EQ(lines.back(), Plain(ExpirationLine()));
        clock.AdvanceSeconds(1);
    }
}

// Showing needs the present time strictly earlier than the window's end.
TEST_F(Validity, TheAppOpenAdShowsOnlyBeforeTheVeryMomentOfItsEnd) {
    auto s = sdk->script();
    s.showableOnce = false;
    sdk->SetScript(s);
    const std::string stored = engine::FormatLocalDateTime(Now() + kHour);
    LoadWith(stored);
    const engine::CalendarMicros end = *engine::ParseLocalDateTime(stored);
    ASSERT_EQ(manager->expireTime(), engine::ToLocal(end));
    SetNow(end - 1);
    EXPECT_EQ(LinesOf([&] { manager->ShowAppOpenAd(); }), Lines{Plain("Showing app open ad.")});
    SetNow(end);
    EXPECT_EQ(LinesOf([&] { manager->ShowAppOpenAd(); }),
              Lines{Error("App open ad is not ready yet.")});
    // A clock set back into the window makes it showable again: the window is its end alone.
    SetNow(end - kHour);
    EXPECT_EQ(LinesOf([&] { manager->ShowAppOpenAd(); }), Lines{Plain("Showing app open ad.")});
}

// The window is wall-clock time, as its stored text is: it ends four hours on from the time of day
// it opened, also when the clocks go back in between.
TEST_F(Validity, TheWindowEndsFourHoursOnByTheWallClockAcrossAChangeOfTheClocks) {
    test::InZone zone("EST5EDT,M3.2.0,M11.1.0");  // back from 2:00 to 1:00 on 2026-11-01
    auto s = sdk->script();
    s.showableOnce = false;
    sdk->SetScript(s);
    SetNow(*engine::ParseLocalDateTime("2026-11-01 00:30:00"));
    LoadWith("");
    EXPECT_EQ(Stored(), "2026-11-01 04:30:00");
    SetNow(Now() + 4 * kHour);  // 03:30 by the clock
    EXPECT_EQ(LinesOf([&] { manager->ShowAppOpenAd(); }), Lines{Plain("Showing app open ad.")});
    SetNow(Now() + kHour);  // 04:30
    EXPECT_EQ(LinesOf([&] { manager->ShowAppOpenAd(); }),
              Lines{Error("App open ad is not ready yet.")});
}

TEST_F(Validity, AFailedAppOpenLoadChangesNothing) {
    SetOutcome(AdFormat::AppOpen, Outcome::Fails);
    const std::string ended = engine::FormatLocalDateTime(Now() - kHour);
    LoadWith(ended);
    EXPECT_EQ(manager->expireTime(), engine::kEarliestLocal);
    EXPECT_EQ(Stored(), ended);
    EXPECT_EQ(OnDisk(), "");
}

}  // namespace
}  // namespace zarvo::test
