/*
 * Makes the error values for failures found on this side and flattens any error into readable
 * text. Each maker fills in status, code, name and message; ErrorDetails and RetryAfterSeconds
 * stay empty. Contact and parse failures share one error code, so only ErrorName and the texts
 * tell them apart.
 */
#include "platform/backend/PlayFabError.h"

#include <utility>

namespace zarvo::backend {
namespace {

// 408 stands for "no answer" when no HTTP status came, as the reference SDK reports it.
constexpr int kNoAnswerStatus = 408;

// Zero means no HTTP status came and turns into 408; any other value passes through, so 503 stays
// 503.
int StatusOr408(long status) {
    return status != 0 ? static_cast<int>(status) : kNoAnswerStatus;
}

}  // namespace

std::string PlayFabError::GenerateErrorReport() const {
    std::string report = ErrorMessage;
    // The map walks its keys in sorted order, so the report does not depend on insertion order.
    // "Invalid input" with Email -> {"a", "b"} gives "Invalid input\nEmail: a, b"; without details
    // the message stands alone.
    for (const auto& [member, messages] : ErrorDetails) {
        report += '\n';
        report += member;
        report += ": ";
        for (std::size_t i = 0; i < messages.size(); ++i) {
            if (i != 0) report += ", ";
            report += messages[i];
        }
    }
    return report;
}

PlayFabError ContactFailure(std::string detail, long status) {
    PlayFabError error;
    error.HttpCode = StatusOr408(status);
    error.HttpStatus = "Failed to contact server";
    error.ErrorCode = kConnectionFailureCode;
    error.ErrorName = "Failed to contact server";
    error.ErrorMessage = "Failed to contact server, " + std::move(detail);
    return error;
}

PlayFabError ParseFailure(std::string detail, long status) {
    PlayFabError error;
    error.HttpCode = StatusOr408(status);
    error.HttpStatus = "Failed to parse PlayFab response";
    error.ErrorCode = kConnectionFailureCode;
    error.ErrorName = "Failed to parse PlayFab response";
    error.ErrorMessage = std::move(detail);
    return error;
}

PlayFabError NotLoggedIn() {
    PlayFabError error;
    error.HttpCode = 401;
    error.HttpStatus = "Unauthorized";
    error.ErrorCode = kNotAuthenticatedCode;
    error.ErrorName = "NotAuthenticated";
    error.ErrorMessage = "Must be logged in to call this method";
    return error;
}

PlayFabError NoTitleId() {
    PlayFabError error;
    error.HttpCode = 400;
    error.HttpStatus = "BadRequest";
    error.ErrorCode = kInvalidTitleIdCode;
    error.ErrorName = "InvalidTitleId";
    error.ErrorMessage = "A title id must be set before making this call";
    return error;
}

}  // namespace zarvo::backend
