// Runs the timed steps of every component. Frame loop only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Routine.h"

namespace zarvo::engine {

class Scheduler {
  public:
    Scheduler(Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the first part at once; returns the step's id, or 0 when it ended in that part.
    std::uint64_t Start(const void* owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopOwner(const void* owner);
    void StopAll();

    // The frame loop's phases.
    void BeginFrame(Ticks now, std::uint64_t frame);
    void ResumeReady();       // steps whose waits are over
    void ResumeEndOfFrame();  // steps waiting for the end of this frame

    Ticks now() const { return now_; }
    std::uint64_t frame() const { return frame_; }
    std::size_t Count() const;
    std::size_t CountOwnedBy(const void* owner) const;
    // The earliest deadline a waiting step has, if any.
    std::optional<Ticks> NextDeadline() const;
    // True when some step waits for a frame or a condition rather than a deadline.
    bool HasFrameWaits() const;

  private:
    void Resume(StepRecord& r);
    void Drop(StepRecord& r);
    void Compact();

    Clock& clock_;
    Ticks now_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t lastId_ = 0;
    std::vector<std::unique_ptr<StepRecord>> steps_;
    int walking_ = 0;
};

}  // namespace zarvo::engine
