// Local date and time from the engine's clock, and their "yyyy-MM-dd HH:mm:ss" text.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/engine/LocalTime.h"
#include "tests/support/InZone.h"

namespace zarvo::engine {
namespace {

using test::InZone;

// The calendar is calendarAtZero plus the time the clock has run: 1,000 s + 2.5 s = 1,002,500,000
// microseconds.
TEST(LocalTime, TheCalendarFollowsTheEngineClockFromWhereATestPutsIt) {
    ManualClock clock;
    clock.calendarAtZero = 1'000 * kMicrosPerSecond;
    clock.AdvanceSeconds(2.5);
    EXPECT_EQ(CalendarNow(clock), 1'002'500'000);
}

TEST(LocalTime, TextIsLocalTimeWithWholeSecondsWhateverTheLocale) {
    InZone zone("UTC0");
    const char* before = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because the next setlocale call may overwrite the text the pointer
    // refers to.
    const std::string kept = before ? before : "C";
    std::setlocale(LC_ALL, "ar_EG.UTF-8");  // where installed: other digits and calendar words
    // The 999,999 microseconds must be cut off, not rounded up to 12:00:01, and so parsing the
    // text gives back the whole second.
    const CalendarMicros moment = 1'781'524'800LL * kMicrosPerSecond + 999'999;
    EXPECT_EQ(FormatLocalDateTime(moment), "2026-06-15 12:00:00");
    EXPECT_EQ(ParseLocalDateTime("2026-06-15 12:00:00"), 1'781'524'800LL * kMicrosPerSecond);
    std::setlocale(LC_ALL, kept.c_str());
}

TEST(LocalTime, TheZoneDecidesTheHourButNotTheMoment) {
    // POSIX zone strings count westwards, so CET-1 is one hour ahead of UTC, and CEST, from the
    // last Sunday of March to the last of October, is two: 12:00 UTC reads 14:00 in June.
    InZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const CalendarMicros moment = 1'781'524'800LL * kMicrosPerSecond;  // 12:00 UTC, summer
    EXPECT_EQ(FormatLocalDateTime(moment), "2026-06-15 14:00:00");
    EXPECT_EQ(ParseLocalDateTime("2026-06-15 14:00:00"), moment);
}

// Besides the layout, the calendar is checked: 2026 has no 29 February but 2028 does. "+026" has
// the right length and would pass a number parser that accepts a sign.
TEST(LocalTime, OnlyTheExactFormOfARealMomentReads) {
    InZone zone("UTC0");
    for (const char* text :
         {"", "garbage", "2026-06-15", "2026-06-15 12:00", "2026/06/15 12:00:00",
          "2026-06-15T12:00:00", " 2026-06-15 12:00:00", "2026-06-15 12:00:00 ",
          "26-06-15 12:00:00", "2026-6-15 12:00:00", "2026-13-01 12:00:00", "2026-02-29 12:00:00",
          "2026-04-31 12:00:00", "2026-06-15 24:00:00", "2026-06-15 12:60:00",
          "2026-06-15 12:00:60", "2026-06-15 12:00:0x", "+026-06-15 12:00:00"})
        EXPECT_EQ(ParseLocalDateTime(text), std::nullopt) << '"' << text << '"';
    EXPECT_TRUE(ParseLocalDateTime("2028-02-29 23:59:59").has_value()) << "a leap day";
}

}  // namespace
}  // namespace zarvo::engine
