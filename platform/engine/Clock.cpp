#include "platform/engine/Clock.h"

namespace zarvo::engine {

std::tm Clock::LocalNow() {
    const auto wall = wallAtZero_ + std::chrono::microseconds(Now());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::seconds>(wall));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

Ticks RealClock::Now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

}  // namespace zarvo::engine
