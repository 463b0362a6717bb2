// Hands work from other threads (SDK reports, audio, background loads) to the frame loop, which
// drains it at the start of every frame. Post is safe from any thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace zarvo::engine {

class HandOver {
  public:
    void Post(std::function<void()> work);
    // Frame loop only: runs what was posted before the call; work posted meanwhile waits a frame.
    void Drain();
    bool Empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace zarvo::engine
