#include "platform/engine/Clock.h"

namespace zarvo::engine {

Ticks RealClock::Now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

}  // namespace zarvo::engine
