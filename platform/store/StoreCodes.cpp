/*
 * Maps error codes to fixed names. The two overloads are chosen by enum type, which matters
 * because the numberings differ: 3 is UpdateApiUnavailable for updates but StoreNotFound for
 * reviews. A number with no enumerator passes through the switch and is printed as it is.
 */
#include "platform/store/StoreCodes.h"

namespace zarvo::store {

std::string Name(UpdateError code) {
    switch (code) {
        case UpdateError::NoError:
            return "NoError";
        // Has a name of its own, yet PendingOperation::IsSuccessful accepts only code 0, so an
        // operation ending with this code does not count as successful.
        case UpdateError::NoErrorPartiallyAllowed:
            return "NoErrorPartiallyAllowed";
        case UpdateError::Unspecified:
            return "Unspecified";
        case UpdateError::UpdateApiUnavailable:
            return "UpdateApiUnavailable";
        case UpdateError::InvalidRequest:
            return "InvalidRequest";
        case UpdateError::UpdateUnavailable:
            return "UpdateUnavailable";
        case UpdateError::UpdateNotAllowed:
            return "UpdateNotAllowed";
        case UpdateError::DownloadNotPresent:
            return "DownloadNotPresent";
        case UpdateError::UpdateInProgress:
            return "UpdateInProgress";
        case UpdateError::InternalError:
            return "InternalError";
        case UpdateError::CancelledByUser:
            return "CancelledByUser";
        case UpdateError::UpdateFailed:
            return "UpdateFailed";
        case UpdateError::StoreNotFound:
            return "StoreNotFound";
        case UpdateError::AppNotOwned:
            return "AppNotOwned";
    }
    // Reached by numbers the switch does not list, so code 14 gives "UnknownUpdateError(14)". A
    // new enumerator needs its own case or it is reported this way too.
    return "UnknownUpdateError(" + std::to_string(static_cast<int>(code)) + ")";
}

std::string Name(ReviewError code) {
    switch (code) {
        case ReviewError::NoError:
            return "NoError";
        case ReviewError::RequestFlowFailed:
            return "RequestFlowFailed";
        case ReviewError::LaunchFlowFailed:
            return "LaunchFlowFailed";
        case ReviewError::StoreNotFound:
            return "StoreNotFound";
    }
    return "UnknownReviewError(" + std::to_string(static_cast<int>(code)) + ")";
}

}  // namespace zarvo::store
