/*
 * Reads the calendar clock for the epoch time and the steady clock for elapsed time, so a change
 * of the system date cannot move Now() backwards.
 */
#include "platform/engine/Clock.h"

namespace zarvo::engine {

std::int64_t SystemCalendarMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Ticks RealClock::Now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

}  // namespace zarvo::engine
