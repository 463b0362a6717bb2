/*
 * Checks the launch counter that asks for a store review at a count of two and goes back to zero
 * once more than two days have passed since the last reset. Tests write the preferences file, call
 * Launch() for one run of the app with its first frame, move the manual clock, run frames and read
 * the file again. Results are therefore mostly judged by what the next run would load. Reset times
 * are stored as regional text, so the cases run under two locales, and the last test covers that
 * text format by itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Scripts/Managers/AutomaticReviewManager.h"
#include "platform/engine/LocalTime.h"
#include "platform/locale/DateTimeText.h"
#include "tests/unit/device/DeviceFixture.h"

namespace zarvo::test {
namespace {

using namespace std::chrono;
using Manager = AutomaticReviewManager;
using engine::Seconds;
using store::Takes;

constexpr const char* kCount = "AppLaunchCount";
constexpr const char* kReviewed = "UserReviewed";
constexpr const char* kReset = "LastResetTime";

// Every case runs under two regional settings whose texts differ.
class LaunchCount : public DeviceFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // The locale is set before any launch, as the component reads stored times with it. The review
    // window takes three frames to finish, so its outcome can be checked only after running some.
    LaunchCount() {
        settings.locale = GetParam();
        store.answers.reviewLaunch = Takes::Frames(3);
    }
    // Built from the same settings the component gets, so expected texts follow the locale of the
    // current case.
    locale::DateTimeText Text() const { return locale::DateTimeText(settings.locale); }
    std::string TextOf(system_clock::time_point wall) const { return Text().Format(LocalAt(wall)); }
    // The stored values, as the next run reads them.
    int Count() const { return Saved().GetInt(kCount, -1); }
    std::string ResetText() const { return Saved().GetString(kReset, "<none>"); }
    // Loads the file, changes two keys and saves, so other keys such as the reviewed mark stay as
    // they were. A component that is already running keeps its own values; the next Launch() picks
    // these up.
    void Store(int count, system_clock::time_point resetAt) {
        prefs::LocalPreferences p(prefsPath);
        p.SetInt(kCount, count);
        p.SetString(kReset, TextOf(resetAt));
        ASSERT_TRUE(p.Save());
    }
    // The current moment by the manual clock, not the machine's.
    system_clock::time_point Wall() {
        return system_clock::time_point(microseconds(engine::CalendarNow(clock)));
    }
};

TEST_P(LaunchCount, FirstSecondAndThirdLaunch) {
    Launch<Manager>();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(ResetText(), TextOf(kStartWall));
    EXPECT_EQ(store.asked().reviewRequests, 0);

    // An hour is well short of two days, so the second run must keep the reset time of the first.
    clock.Advance(Seconds(3600));
    auto& second = Launch<Manager>();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(second.lastReviewResetTime, LocalAt(kStartWall)) << "read back, not reset";
    EXPECT_EQ(store.asked().reviewRequests, 1);
    // The request has already gone out in the launch; these frames let the review window open and
    // finish.
    Frames(10);
    EXPECT_EQ(store.asked().reviewLaunches, 1);
    EXPECT_EQ(log.lines(), std::vector<LogLine>{Plain("Review flow completed.")});
    EXPECT_TRUE(second.userReviewed);
    EXPECT_EQ(Saved().GetInt(kReviewed, 0), 1);

    // A third run, with the mark taken away: the count is matched exactly.
    {
        prefs::LocalPreferences p(prefsPath);
        p.DeleteKey(kReviewed);
        ASSERT_TRUE(p.Save());
    }
    // The count becomes 3 with no mark to hold a request back, yet the total stays at one: the
    // request belongs to a count of exactly two, not two and above.
    Launch<Manager>();
    Frames(10);
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(store.asked().reviewRequests, 1);
}

TEST_P(LaunchCount, TheReviewedMarkCountsOnlyWhenItHoldsOne) {
    struct Case {
        int reviewed;
        int requests;
    };
    // In each case the stored count of 1 becomes 2, so the mark alone decides. A mark of 2, for
    // example, leaves userReviewed false and the request goes out; only 1 holds it back.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{0, 1}, Case{-1, 1}}) {
        SCOPED_TRACE(c.reviewed);
        {
            prefs::LocalPreferences p(prefsPath);
            p.SetInt(kCount, 1);
            p.SetInt(kReviewed, c.reviewed);
            p.SetString(kReset, TextOf(kStartWall));
            ASSERT_TRUE(p.Save());
        }
        store.answers.reviewRequestError = 1;  // so no run marks itself reviewed
        // The store lives through all the cases and its counters keep rising, so each case looks
        // at the difference.
        const int before = store.asked().reviewRequests;
        auto& m = Launch<Manager>();
        Frames(5);
        EXPECT_EQ(Count(), 2) << "the count goes up either way";
        EXPECT_EQ(m.userReviewed, c.reviewed == 1);
        EXPECT_EQ(store.asked().reviewRequests - before, c.requests);
    }
}

TEST_P(LaunchCount, ResetsOnTheFirstFrameStrictlyAfterTwoDays) {
    Launch<Manager>();
    // The start is a whole second, so its stored text loses nothing and the limit can be tested to
    // the microsecond.
    clock.Advance(Seconds(2 * 86400));
    Frames(1);
    EXPECT_EQ(Count(), 1) << "exactly two days is not later";
    clock.Advance(1);  // one microsecond
    Frames(1);
    EXPECT_EQ(Count(), 0);
    const std::string resetText = ResetText();
    EXPECT_EQ(resetText, TextOf(Wall()));
    // The next mark is two days after this reset, not after the first.
    Store(3, kStartWall);
    // Five seconds short of two days after the reset. The file now holds the much older start
    // time, but the running component goes by the reset time in its memory, so the stored 3
    // survives. Six seconds more takes it one second past the mark.
    clock.Advance(Seconds(2 * 86400 - 5));
    Frames(1);
    EXPECT_EQ(Count(), 3) << "no reset, so nothing written";
    clock.Advance(Seconds(6));
    Frames(1);
    EXPECT_EQ(Count(), 0);
}

// The start counts 1 up to 2 and sends the request before the first frame looks at the
// five-day-old reset time. The reset then sets the count to 0 without cancelling the request.
TEST_P(LaunchCount, ACountOfTwoWithAResetDueRequestsThenResets) {
    Store(1, kStartWall - days(5));
    auto& m = Launch<Manager>();
    EXPECT_EQ(store.asked().reviewRequests, 1);
    EXPECT_EQ(m.appLaunchCount, 0) << "the first frame reset it";
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(ResetText(), TextOf(kStartWall));
    Frames(10);
    EXPECT_TRUE(log.Contains("Review flow completed.")) << "the running request goes on";
}

TEST_P(LaunchCount, LeftRunningAcrossTheMarkTheCountDropsAndNothingIsRequested) {
    Store(4, kStartWall - days(1));
    Launch<Manager>();
    EXPECT_EQ(Count(), 5);
    // The stored time is a day old, so the mark is reached at hour 24 and first exceeded at hour
    // 25. The count falls from 5 straight to 0, never stopping at two, so no request follows.
    for (int hour = 0; hour < 30; ++hour) {
        clock.Advance(Seconds(3600));
        Frames(1);
    }
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(store.asked().reviewRequests, 0);
}

TEST_P(LaunchCount, AStoredTimeInTheFutureOrAClockMovedBackDelaysTheReset) {
    Store(3, kStartWall + days(3));
    Launch<Manager>();
    // The clock is at day 4 and the stored time at day 3, so the reset is due only after day 5.
    // The count is 4 because the launch itself added one to the stored 3.
    clock.Advance(Seconds(4 * 86400));
    Frames(1);
    EXPECT_EQ(Count(), 4) << "two days after a time still ahead have not passed";
    clock.Set(Seconds(-86400));  // the wall clock goes back a day
    Frames(1);
    EXPECT_EQ(Count(), 4);
    // One second past day 5, the first moment tried here that is more than two days after the
    // stored time.
    clock.Set(Seconds(5 * 86400 + 1));
    Frames(1);
    EXPECT_EQ(Count(), 0);
}

TEST_P(LaunchCount, AnEmptyResetTimeCountsAsAFirstLaunch) {
    {
        prefs::LocalPreferences p(prefsPath);
        p.SetInt(kCount, 1);
        p.SetString(kReset, "");
        ASSERT_TRUE(p.Save());
    }
    Launch<Manager>();
    // The stored count is kept and goes from 1 to 2; only the reset time starts afresh.
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(ResetText(), TextOf(kStartWall));
    EXPECT_EQ(store.asked().reviewRequests, 1);
}

// A text this locale cannot read: this launch is not counted, and the first frame repairs it.
TEST_P(LaunchCount, AResetTimeOfOtherRegionalSettingsStopsTheStartAndTheFirstFrameRepairsIt) {
    const std::string other =
        std::string(GetParam()) == "de_DE.UTF-8" ? "en_US.UTF-8" : "de_DE.UTF-8";
    // One day old, so no reset would be due if the text could be read. The count of 0 below
    // therefore comes from the repair and not from age. The second text, "yesterday", is a date in
    // neither locale.
    const std::string foreign = locale::DateTimeText(other).Format(LocalAt(kStartWall - days(1)));
    for (const std::string& stored : {foreign, std::string("yesterday")}) {
        SCOPED_TRACE(stored);
        log.Clear();
        {
            prefs::LocalPreferences p(prefsPath);
            p.SetInt(kCount, 1);
            p.SetString(kReset, stored);
            ASSERT_TRUE(p.Save());
        }
        const int before = store.asked().reviewRequests;
        auto& m = Launch<Manager>();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].kind, LogKind::Error);
        EXPECT_NE(log.lines()[0].text.find(stored), std::string::npos) << log.lines()[0].text;
        EXPECT_EQ(store.asked().reviewRequests, before) << "not counted to 2, so no request";
        // The stored 1 was not raised to 2; the first frame then wrote 0 together with a new,
        // readable reset time.
        EXPECT_EQ(Count(), 0);
        EXPECT_EQ(m.lastReviewResetTime, LocalAt(kStartWall));
        EXPECT_EQ(ResetText(), TextOf(kStartWall));
    }
}

TEST_P(LaunchCount, ReviewErrorsAreLoggedByNameAndNothingIsStored) {
    struct Case {
        int requestError, launchError;
        const char* line;
    };
    const Case cases[] = {
        {3, 0, "Error requesting review flow: StoreNotFound"},
        {1, 0, "Error requesting review flow: RequestFlowFailed"},
        {0, 2, "Error launching review flow: LaunchFlowFailed"},
        {0, 7, "Error launching review flow: UnknownReviewError(7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log.Clear();
        // Stored anew for each case, because the launch raises the count and only a launch from 1
        // reaches the request.
        Store(1, kStartWall);
        // Both codes are set each time, so the request error of one case doesn't stop the next
        // from getting as far as the launch.
        store.answers.reviewRequestError = c.requestError;
        store.answers.reviewLaunchError = c.launchError;
        auto& m = Launch<Manager>();
        Frames(10);
        // The whole log is compared, so a completion line written after the error would fail too.
        EXPECT_EQ(log.lines(), std::vector<LogLine>{Error(c.line)});
        EXPECT_FALSE(m.userReviewed);
        EXPECT_FALSE(Saved().HasKey(kReviewed));
    }
}

TEST_P(LaunchCount, AReviewThatNeverAnswersLeavesTheFramesRunning) {
    Store(1, kStartWall);
    // The request stays open for good. Frames must go on regardless, with no second request, no
    // review window and nothing logged.
    store.answers.reviewRequest = Takes::Never();
    Launch<Manager>();
    Frames(100);
    EXPECT_EQ(store.asked().reviewRequests, 1);
    EXPECT_EQ(store.asked().reviewLaunches, 0);
    EXPECT_TRUE(log.lines().empty());
}

// The first five characters, such as en_US, tell the locales apart and leave out the hyphen and
// dot, which GoogleTest doesn't allow in test names.
INSTANTIATE_TEST_SUITE_P(Locales, LaunchCount, ::testing::Values("en_US.UTF-8", "de_DE.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });

TEST(DateTimeText, WritesTheShortDateAndLongTimeOfEachLocaleAndReadsOnlyThatBack) {
    // The 700 milliseconds are there to be lost: the text holds whole seconds, so reading it back
    // gives the moment rounded down.
    const auto at = LocalAt(sys_days{year{2026} / 12 / 30} + hours(20) + minutes(44) + seconds(46) +
                            milliseconds(700));
    struct Case {
        const char* locale;
        const char* text;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "12/30/2026 08:44:46 PM"},
        {"de_DE.UTF-8", "30.12.2026 20:44:46"},
        {"en_GB.UTF-8", "30/12/26 20:44:46"},
        {"C", "12/30/2026 20:44:46"},  // the invariant form, not a two-digit year
    };
    ZoneGuard utc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const locale::DateTimeText text(c.locale);
        EXPECT_EQ(text.error(), "");
        EXPECT_EQ(text.Format(at), c.text);
        EXPECT_EQ(text.Parse(c.text), floor<seconds>(at));
        // Spaces around the text are accepted, while other trailing words are refused below.
        EXPECT_EQ(text.Parse(std::string("  ") + c.text + " "), floor<seconds>(at));
        // The first two dates have the German and the US form but name 30 February, so the
        // calendar is checked as well as the layout.
        for (const char* bad : {"", "30.02.2026 10:00:00", "02/30/2026 10:00:00 AM",
                                "12/30/2026 08:44:46 PM and more", "not a date"})
            EXPECT_FALSE(text.Parse(bad)) << bad;
    }
    // Each locale refuses the other's form, which is what makes a changed regional setting show up
    // as an unreadable reset time.
    EXPECT_FALSE(locale::DateTimeText("de_DE.UTF-8").Parse("12/30/2026 08:44:46 PM"));
    EXPECT_FALSE(locale::DateTimeText("en_US.UTF-8").Parse("30.12.2026 20:44:46"));
    // An unknown locale is reported through error() instead of by an exception from the
    // constructor.
    EXPECT_NE(locale::DateTimeText("xx_NOWHERE").error(), "");
}

}  // namespace
}  // namespace zarvo::test
