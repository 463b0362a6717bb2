// Local date and time read from the engine's clock, so that a test sets "now" and the fast-forward
// clock's jumps move the calendar too. A moment is microseconds since the Unix epoch; the text
// form is "yyyy-MM-dd HH:mm:ss" in the local time zone, with ASCII digits whatever the user's
// locale.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Clock.h"

namespace zarvo::engine {

using CalendarMicros = std::int64_t;

inline constexpr CalendarMicros kMicrosPerSecond = 1'000'000;
// Earlier than any moment a clock reads.
inline constexpr CalendarMicros kEarliestCalendarTime = std::numeric_limits<std::int64_t>::min();

// The present moment by `clock`.
CalendarMicros CalendarNow(Clock& clock);

// The local calendar fields of a moment (tm_year counts from 1900, as std::tm does).
std::tm LocalCalendar(CalendarMicros moment);

// "yyyy-MM-dd HH:mm:ss" in local time; the fraction of the second is dropped.
std::string FormatLocalDateTime(CalendarMicros moment);

// Reads exactly "yyyy-MM-dd HH:mm:ss" as local time: four-digit year, two-digit fields, a real
// date and time of day. Anything else (other separators, blanks around it, a 30th of February,
// hour 24) reads as none.
std::optional<CalendarMicros> ParseLocalDateTime(std::string_view text);

}  // namespace zarvo::engine

// The same moments as a local date and time of day without a zone (what a wall clock in the
// user's zone shows), for comparing and for the locale's own date texts (platform/locale).
namespace zarvo::engine {

using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// 0001-01-01 00:00:00, the earliest local date and time the app works with.
inline constexpr LocalDateTime kEarliestLocal{
    std::chrono::local_days{std::chrono::year{1} / 1 / 1}.time_since_epoch()};

LocalDateTime ToLocal(CalendarMicros moment);
// "yyyy-MM-dd HH:mm:ss"; the fraction of the second is dropped.
std::string FormatLocalDateTime(LocalDateTime t);
// Reads exactly "yyyy-MM-dd HH:mm:ss", as ParseLocalDateTime does, as a wall-clock date and time:
// one the zone skips or shows twice when its clocks change reads as its fields say.
std::optional<LocalDateTime> ReadLocalDateTime(std::string_view text);
// The engine clock's present moment, as a local date and time.
inline LocalDateTime LocalNow(Clock& clock) {
    return ToLocal(CalendarNow(clock));
}
// Broken-down fields (tm_isdst = -1) and back; FromTm does not normalise: the fields must be a
// real date and time of day (IsRealDate).
std::tm ToTm(LocalDateTime t);
LocalDateTime FromTm(const std::tm& fields);
bool IsRealDate(const std::tm& fields);

}  // namespace zarvo::engine
