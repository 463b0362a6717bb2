/*
 * Turns moments, broken-down fields and text into one another along two routes. Moments pass
 * through localtime_r and mktime, so the zone's rules apply; a LocalDateTime is pure calendar
 * arithmetic that never asks for the zone. ToLocal is the bridge from the first to the second, and
 * formatting a moment crosses it to end in the LocalDateTime formatter. Both text readers start in
 * ReadFields and then refuse an impossible day in their own way, one by watching mktime move the
 * date and the other through IsRealDate.
 */
#include "platform/engine/LocalTime.h"

#include <cstdio>
#include <ctime>

namespace zarvo::engine {
namespace {

// Floor division: a moment before the epoch still drops its fraction towards the past.
std::int64_t WholeSeconds(CalendarMicros moment) {
    std::int64_t s = moment / kMicrosPerSecond;
    // Integer division truncates towards zero: for -1 the quotient is 0 and the remainder -1, so
    // the step down gives second -1, the last one of 1969.
    if (moment % kMicrosPerSecond < 0) --s;
    return s;
}

// Needs at + count to lie within the text, which the length check in ReadFields ensures. Signs and
// blanks are refused, and with at most four digits the value cannot overflow.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// The fields of exactly "yyyy-MM-dd HH:mm:ss" within each field's range (tm_isdst = -1); the day
// is not checked against its month.
std::optional<std::tm> ReadFields(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    // 0123456789012345678
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
        return std::nullopt;
    // Digits yields no negative number, so hour, minute and second need only an upper bound. The
    // 31st passes for every month here, and each caller settles that itself.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // whatever the zone's rule is on that day
    return local;
}

}  // namespace

CalendarMicros CalendarNow(Clock& clock) {
    return clock.calendarAtZero + clock.Now();
}

std::tm LocalCalendar(CalendarMicros moment) {
    const std::time_t seconds = static_cast<std::time_t>(WholeSeconds(moment));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string FormatLocalDateTime(CalendarMicros moment) {
    return FormatLocalDateTime(ToLocal(moment));
}

std::optional<CalendarMicros> ParseLocalDateTime(std::string_view text) {
    auto local = ReadFields(text);
    if (!local) return std::nullopt;
    // mktime normalises the fields in place, so the date as written has to be kept for the
    // comparison.
    const int year = local->tm_year, month = local->tm_mon, day = local->tm_mday;
    // With 2023-02-30, tm_mon goes in as 1 and comes back as 2 (2 March), so the text reads as
    // none. Only the date is compared: an hour that mktime shifts because the zone skips it is
    // accepted as long as the day stays the same.
    const std::time_t seconds = std::mktime(&*local);
    // mktime moves a day that does not exist (the 30th of February) into the next month.
    if (local->tm_year != year || local->tm_mon != month || local->tm_mday != day)
        return std::nullopt;
    return static_cast<CalendarMicros>(seconds) * kMicrosPerSecond;
}

}  // namespace zarvo::engine

namespace zarvo::engine {

using namespace std::chrono;

LocalDateTime ToLocal(CalendarMicros moment) {
    std::int64_t seconds = moment / kMicrosPerSecond;
    if (moment % kMicrosPerSecond < 0) --seconds;
    // LocalCalendar knows whole seconds only, so the fraction is added back. Measured from the
    // floored second it lies between 0 and 999999: moment -1 has second -1 and fraction 999999.
    return FromTm(LocalCalendar(moment)) + microseconds(moment - seconds * kMicrosPerSecond);
}

std::tm ToTm(LocalDateTime t) {
    // Floor, not a truncating cast, keeps t - day between zero and a full day for dates before
    // 1970 too.
    const auto day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss<microseconds> time{t - day};
    std::tm fields{};
    fields.tm_year = static_cast<int>(date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.tm_hour = static_cast<int>(time.hours().count());
    fields.tm_min = static_cast<int>(time.minutes().count());
    fields.tm_sec = static_cast<int>(time.seconds().count());
    // Both encodings count from Sunday as 0.
    fields.tm_wday = static_cast<int>(weekday{day}.c_encoding());
    // Days since 1 January, counted from 0 as std::tm does: 1 February gives 31.
    fields.tm_yday = static_cast<int>((day - local_days{date.year() / 1 / 1}).count());
    fields.tm_isdst = -1;
    return fields;
}

LocalDateTime FromTm(const std::tm& fields) {
    // The fields count years from 1900 and months from 0, while chrono takes the real year and
    // months from 1. The time of day is simply added to that midnight, so an hour the zone skips
    // keeps its fields.
    const local_days day{year{fields.tm_year + 1900} / (fields.tm_mon + 1) / fields.tm_mday};
    return LocalDateTime{day.time_since_epoch()} + hours(fields.tm_hour) + minutes(fields.tm_min) +
           seconds(fields.tm_sec);
}

std::string FormatLocalDateTime(LocalDateTime t) {
    // ToTm has no field for microseconds, so 12:00:00.999999 prints as 12:00:00 and is not rounded
    // up.
    const std::tm local = ToTm(t);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::optional<LocalDateTime> ReadLocalDateTime(std::string_view text) {
    const auto local = ReadFields(text);
    // The check must precede FromTm, which expects a real date, because ReadFields lets through a
    // day its month does not have.
    if (!local || !IsRealDate(*local)) return std::nullopt;
    return FromTm(*local);
}

bool IsRealDate(const std::tm& fields) {
    // These bounds come before the chrono values are built: a month of -1 turned into unsigned
    // would be a huge number, not a detectable negative.
    if (fields.tm_mon < 0 || fields.tm_mon > 11 || fields.tm_mday < 1 || fields.tm_hour < 0 ||
        fields.tm_hour > 23 || fields.tm_min < 0 || fields.tm_min > 59 || fields.tm_sec < 0 ||
        fields.tm_sec > 59 || fields.tm_year + 1900 < 1 || fields.tm_year + 1900 > 9999)
        return false;
    // ok() weighs the day against its month and year: 29 February passes in 2024 and fails in
    // 2023.
    return year_month_day{year{fields.tm_year + 1900},
                          month{static_cast<unsigned>(fields.tm_mon + 1)},
                          day{static_cast<unsigned>(fields.tm_mday)}}
        .ok();
}

}  // namespace zarvo::engine
