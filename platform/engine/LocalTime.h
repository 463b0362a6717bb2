// Dates and times of day by the engine's clock: the clock's wall origin plus the engine's time of
// the current frame, in the process's time zone (TZ). Tests move them by moving the clock.
// Frame loop only (it reads the frame's time).
#pragma once

#include <chrono>
#include <ctime>

namespace zarvo::engine {

class Engine;

// A local date and time of day, without a zone: what a wall clock in the user's zone shows.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// 0001-01-01 00:00:00, the earliest date and time the app works with.
inline constexpr LocalDateTime kEarliestLocal{
    std::chrono::local_days{std::chrono::year{1} / 1 / 1}.time_since_epoch()};

std::chrono::system_clock::time_point WallNow(Engine& engine);
LocalDateTime LocalNow(Engine& engine);

LocalDateTime ToLocal(std::chrono::system_clock::time_point t);
// Broken-down fields of a local date and time (tm_isdst = -1), and back; FromTm does not
// normalise: the fields must be a real date (see IsRealDate).
std::tm ToTm(LocalDateTime t);
LocalDateTime FromTm(const std::tm& fields);
bool IsRealDate(const std::tm& fields);

}  // namespace zarvo::engine
