// The values the application store's update and review services answer with, in the store's
// numbering, and the names the log writes them by.
#pragma once

#include <string>

namespace zarvo::store {

// Whether a newer version is published.
enum class UpdateAvailability : int {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    UpdateInProgress = 3,  // an update the app started is still under way
};

// Error codes of the update operations. The store may answer a code outside this table; it keeps
// its number.
enum class UpdateError : int {
    NoError = 0,
    NoErrorPartiallyAllowed = 1,
    Unspecified = 2,
    UpdateApiUnavailable = 3,
    InvalidRequest = 4,
    UpdateUnavailable = 5,
    UpdateNotAllowed = 6,
    DownloadNotPresent = 7,
    UpdateInProgress = 8,
    InternalError = 9,
    CancelledByUser = 10,
    UpdateFailed = 11,
    StoreNotFound = 12,
    AppNotOwned = 13,
};

// Error codes of the review operations.
enum class ReviewError : int {
    NoError = 0,
    RequestFlowFailed = 1,
    LaunchFlowFailed = 2,
    StoreNotFound = 3,
};

// "UpdateNotAllowed"; a code outside the table is "UnknownUpdateError(42)".
std::string Name(UpdateError code);
// "StoreNotFound"; a code outside the table is "UnknownReviewError(42)".
std::string Name(ReviewError code);

enum class UpdateKind { Immediate, Flexible };

// Passed with each start of an update.
struct UpdateOptions {
    UpdateKind kind = UpdateKind::Immediate;
    bool allowAssetPackDeletion = false;
};

// What a check returns; the app reads the availability only.
struct UpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
};

// What a review request returns; passed on to the launch unread.
struct ReviewInfo {
    int flowId = 0;
};

}  // namespace zarvo::store
