// The store's review client: request a review flow, then launch it with what the request gave.
// Made by AppStore::CreateReviewClient. Frame loop only.
#pragma once

#include "platform/store/PendingOperation.h"
#include "platform/store/StoreCodes.h"

namespace zarvo::store {

class AppStore;

using ReviewRequestOperation = PendingOperation<ReviewInfo, ReviewError>;
using ReviewLaunchOperation = PendingOperation<Done, ReviewError>;

class ReviewClient {
  public:
    explicit ReviewClient(AppStore& store) : store_(store) {}

    ReviewRequestOperation RequestReviewFlow();
    ReviewLaunchOperation LaunchReviewFlow(const ReviewInfo& info);

  private:
    AppStore& store_;
};

}  // namespace zarvo::store
