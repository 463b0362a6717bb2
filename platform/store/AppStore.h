// Stand-in of the application store (no store exists on this desktop). It gives the update and
// review clients the app uses, answers as StoreAnswers say, finishes each operation after the
// frames or seconds given there, and shows a small window of its own while an update or review
// flow runs, as a store would. Frame loop only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/store/StoreAnswers.h"
#include "platform/store/StoreCodes.h"
#include "platform/store/StoreWindow.h"

namespace zarvo::engine {
class Engine;
}

namespace zarvo::store {

class UpdateClient;
class ReviewClient;

class AppStore {
  public:
    // The flows' window goes under the root object named `windowParent` (the screen's canvas)
    // when there is one, else under a root of its own.
    AppStore(engine::Engine& engine, StoreAnswers answers = {},
             std::string windowParent = "Canvas");
    ~AppStore();
    AppStore(const AppStore&) = delete;
    AppStore& operator=(const AppStore&) = delete;

    // Read when each operation starts, so a test may change them between operations.
    StoreAnswers answers;

    std::unique_ptr<UpdateClient> CreateUpdateClient();
    std::unique_ptr<ReviewClient> CreateReviewClient();

    // What the app asked for (tests).
    struct Asked {
        int checks = 0, updates = 0, completions = 0, reviewRequests = 0, reviewLaunches = 0;
        std::vector<UpdateOptions> updateOptions;
    };
    const Asked& asked() const { return asked_; }
    // Operations started and not finished yet.
    std::size_t pending() const { return pending_.size(); }
    bool windowShown() const { return window_.shown(); }

  private:
    friend class UpdateClient;
    friend class ReviewClient;
    // Runs `finish` once the operation's time is over; a flow shows `windowText` until then.
    void Schedule(const Takes& takes, std::function<void()> finish, std::string windowText = "");
    void Tick();

    struct Pending {
        std::uint64_t dueFrame = 0;
        engine::Ticks dueTime = 0;
        bool byTime = false;
        bool flow = false;
        std::function<void()> finish;
    };

    engine::Engine& engine_;
    Asked asked_;
    std::vector<Pending> pending_;
    StoreWindow window_;
    int hook_ = 0;
};

}  // namespace zarvo::store
