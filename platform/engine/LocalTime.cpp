#include "platform/engine/LocalTime.h"

#include "platform/engine/Engine.h"

namespace zarvo::engine {

using namespace std::chrono;

system_clock::time_point WallNow(Engine& engine) {
    return engine.clock().wallOrigin() + microseconds(engine.time());
}

LocalDateTime LocalNow(Engine& engine) {
    return ToLocal(WallNow(engine));
}

LocalDateTime ToLocal(system_clock::time_point t) {
    const auto whole = floor<seconds>(t);
    const std::time_t seconds = system_clock::to_time_t(whole);
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return FromTm(fields) + duration_cast<microseconds>(t - whole);
}

std::tm ToTm(LocalDateTime t) {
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
    fields.tm_wday = static_cast<int>(weekday{day}.c_encoding());
    fields.tm_yday = static_cast<int>((day - local_days{date.year() / 1 / 1}).count());
    fields.tm_isdst = -1;
    return fields;
}

LocalDateTime FromTm(const std::tm& fields) {
    const local_days day{year{fields.tm_year + 1900} / (fields.tm_mon + 1) / fields.tm_mday};
    return LocalDateTime{day.time_since_epoch()} + hours(fields.tm_hour) + minutes(fields.tm_min) +
           seconds(fields.tm_sec);
}

bool IsRealDate(const std::tm& fields) {
    const year_month_day date{year{fields.tm_year + 1900},
                              month{static_cast<unsigned>(fields.tm_mon + 1)},
                              day{static_cast<unsigned>(fields.tm_mday)}};
    return fields.tm_mon >= 0 && fields.tm_mon < 12 && fields.tm_mday >= 1 && date.ok() &&
           fields.tm_hour >= 0 && fields.tm_hour < 24 && fields.tm_min >= 0 && fields.tm_min < 60 &&
           fields.tm_sec >= 0 && fields.tm_sec < 60 && fields.tm_year + 1900 >= 1 &&
           fields.tm_year + 1900 <= 9999;
}

}  // namespace zarvo::engine
