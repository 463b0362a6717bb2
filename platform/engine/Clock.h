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

class Clock {
  public:
    virtual ~Clock() = default;
    virtual Ticks Now() = 0;

    // The wall-clock time at which Now() read 0, so that dates and times of day follow the
    // engine's clock (LocalTime.h) and tests can move them. The clock's creation by default.
    std::chrono::system_clock::time_point wallOrigin() const { return wallOrigin_; }
    void SetWallOrigin(std::chrono::system_clock::time_point origin) { wallOrigin_ = origin; }

  private:
    std::chrono::system_clock::time_point wallOrigin_ = std::chrono::system_clock::now();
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
