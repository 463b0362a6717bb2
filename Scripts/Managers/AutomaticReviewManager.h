// Counts the app's launches in the local preferences and, on the launch that brings the count to
// exactly 2, asks the store for its review flow, unless one has completed before. While the app
// runs it sets the count back to 0 once more than two days have passed since the last reset.
// Results go to the log only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/LocalTime.h"
#include "platform/locale/DateTimeText.h"
#include "platform/store/ReviewClient.h"

namespace zarvo {

class AutomaticReviewManager : public engine::Behaviour<AutomaticReviewManager> {
  public:
    AutomaticReviewManager() = default;
    // A copy starts afresh: no client, nothing read.
    AutomaticReviewManager(const AutomaticReviewManager& other) : Behaviour(other) {}

    static constexpr const char* LaunchCountKey = "AppLaunchCount";
    static constexpr const char* UserReviewedKey = "UserReviewed";
    static constexpr const char* LastResetTimeKey = "LastResetTime";
    static constexpr int RequestAfterLaunchCount = 2;
    static constexpr int DaysToResetCount = 2;

    std::unique_ptr<store::ReviewClient> _reviewManager;
    std::int32_t appLaunchCount = 0;
    bool userReviewed = false;
    engine::LocalDateTime lastReviewResetTime = engine::kEarliestLocal;

    void Start() override;
    void Update() override;

  private:
    engine::Routine RequestAndLaunchReview();
    // The reset is due once the local time is later than this.
    void SetLastReset(engine::LocalDateTime at);

    std::unique_ptr<locale::DateTimeText> dateText_;
    engine::LocalDateTime resetAfter_ = engine::kEarliestLocal;
    // Below this wall time no local time can be later than resetAfter_ (the widest zone offset
    // is under a day), so most frames compare two numbers and read no calendar.
    // In microseconds: the earliest date lies beyond what the system clock's nanoseconds hold.
    engine::CalendarMicros checkFrom_ = 0;
};

}  // namespace zarvo
