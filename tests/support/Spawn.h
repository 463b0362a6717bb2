#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace zarvo::test {

// A coroutine lambda refers to its closure, which a temporary lambda would outlive only until the
// end of the statement. Keeps each closure alive as long as the keeper.
class ClosureKeeper {
  public:
    template <class F>
    engine::Routine operator()(F f) {
        auto owned = std::make_shared<F>(std::move(f));
        kept_.push_back(owned);
        return (*owned)();
    }

  private:
    std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace zarvo::test
