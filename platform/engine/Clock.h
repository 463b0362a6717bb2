// Engine time in integer ticks (microseconds): a double that grows by 0.1 per frame reaches 1.0
// only at frame 11. Every wait, time-out and timer of the system reads the engine's clock.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>

namespace zarvo::engine {

using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 1'000'000;

inline constexpr Ticks Seconds(double s) {
    return static_cast<Ticks>(s * kTicksPerSecond + (s >= 0 ? 0.5 : -0.5));
}
inline constexpr double ToSeconds(Ticks t) {
    return static_cast<double>(t) / kTicksPerSecond;
}

// Microseconds since the Unix epoch, read from the system's calendar clock.
std::int64_t SystemCalendarMicros();

class Clock {
  public:
    virtual ~Clock() = default;
    virtual Ticks Now() = 0;

    // The calendar time at which Now() read zero (microseconds since the Unix epoch): the moment
    // the clock was made, unless a test puts the app at a date of its own. Local dates and times
    // are read from it plus Now() (platform/engine/LocalTime.h), so they move with the clock.
    std::int64_t calendarAtZero = SystemCalendarMicros();
};

// Wall time since the clock was made (the window host).
class RealClock : public Clock {
  public:
    Ticks Now() override;

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Moves only when told (unit tests).
class ManualClock : public Clock {
  public:
    Ticks Now() override { return now_; }
    void Advance(Ticks by) { now_ += by; }
    void AdvanceSeconds(double s) { now_ += Seconds(s); }
    void Set(Ticks to) { now_ = to; }

  private:
    Ticks now_ = 0;
};

// Follows wall time, and can jump ahead to a deadline when nothing else is pending (headless runs).
class FastForwardClock : public Clock {
  public:
    Ticks Now() override { return real_.Now() + skipped_; }
    void JumpTo(Ticks t) {
        const Ticks now = Now();
        if (t > now) skipped_ += t - now;
    }
    Ticks skipped() const { return skipped_; }

  private:
    RealClock real_;
    Ticks skipped_ = 0;
};

}  // namespace zarvo::engine
