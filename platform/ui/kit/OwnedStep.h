// The id of a timed step a kit component runs, such as its pending close. A copy made by
// Instantiate runs none of the original's steps, so its copy of the id starts empty (stopping
// the original's id from the copy would stop the original's step).
#pragma once

#include <cstdint>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace zarvo::ui::kit {

class OwnedStep {
  public:
    OwnedStep() = default;
    OwnedStep(const OwnedStep&) {}
    OwnedStep& operator=(const OwnedStep&) = delete;

    // Stops the step held before, then starts this one.
    void Start(engine::Component& owner, engine::Routine routine) {
        Stop(owner);
        id_ = owner.StartCoroutine(std::move(routine));
    }
    void Stop(engine::Component& owner) {
        if (id_ != 0) owner.StopCoroutine(std::exchange(id_, 0));
    }
    // Said by the step itself as it reaches its end.
    void Finished() { id_ = 0; }
    // True from Start until the step says Finished or is stopped.
    bool running() const { return id_ != 0; }

  private:
    std::uint64_t id_ = 0;
};

}  // namespace zarvo::ui::kit
