/*
 * Answers review requests and launches with the codes set in the store's answers. Each call counts
 * itself, creates a shared state and schedules a callback that fills it, while the caller polls
 * the same state through the returned operation. The state outlives whichever side lets go first.
 */
#include "platform/store/ReviewClient.h"

#include "platform/store/AppStore.h"

namespace zarvo::store {

ReviewRequestOperation ReviewClient::RequestReviewFlow() {
    const int flow = ++store_.asked_.reviewRequests;
    auto state = std::make_shared<ReviewRequestOperation::State>();
    store_.Schedule(store_.answers.reviewRequest,
                    [state, flow, error = store_.answers.reviewRequestError] {
                        state->error = static_cast<ReviewError>(error);
                        if (error == 0) state->result = ReviewInfo{flow};
                        state->done = true;
                    });
    return ReviewRequestOperation(state);
}

ReviewLaunchOperation ReviewClient::LaunchReviewFlow(const ReviewInfo&) {
    ++store_.asked_.reviewLaunches;
    auto state = std::make_shared<ReviewLaunchOperation::State>();
    store_.Schedule(
        store_.answers.reviewLaunch,
        [state, error = store_.answers.reviewLaunchError] {
            state->error = static_cast<ReviewError>(error);
            if (error == 0) state->result = Done{};
            state->done = true;
        },
        "Store\nEnjoying Zarvo? Rate it in the store.");
    return ReviewLaunchOperation(state);
}

}  // namespace zarvo::store
