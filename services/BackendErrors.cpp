/*
 * Each function returns a filled BackendError and does no I/O, so callers decide when to turn it
 * into an answer with ErrorEnvelopeAnswer. The braces fill the struct by position: HTTP code,
 * name, error code, message, details, retry seconds. Reordering the fields of BackendError would
 * therefore change or break every return here.
 */
#include "services/BackendErrors.h"

#include <utility>

namespace zarvo::services {

// The details come from the caller, one entry per offending request member, and are moved into the
// error.
BackendError InvalidParamsError(ErrorDetailList details) {
    return {400, "InvalidParams", 1000, "Invalid input parameters", std::move(details)};
}

BackendError InvalidTitleIdError() {
    return {400, "InvalidTitleId", 1004, "Invalid title id"};
}

BackendError NotAuthenticatedError() {
    return {401, "NotAuthenticated", 1074, "This API method does not allow anonymous callers."};
}

// Shares HTTP status 401 with NotAuthenticatedError, so only the name and error code tell the two
// apart.
BackendError AccountNotFoundError() {
    return {401, "AccountNotFound", 1001, "User not found"};
}

BackendError InvalidEmailOrPasswordError() {
    return {400, "InvalidEmailOrPassword", 1142, "Invalid email address or password"};
}

// The detail texts end with a full stop and a space, as the service writes them.
BackendError EmailAddressNotAvailableError() {
    // The nested braces make a list of one pair: the member name and its own list of messages.
    return {400,
            "EmailAddressNotAvailable",
            1006,
            "Email address not available",
            {{"Email", {"Email address already exists. "}}}};
}

BackendError UsernameNotAvailableError() {
    return {400,
            "UsernameNotAvailable",
            1009,
            "Username not available",
            {{"Username", {"User name already exists."}}}};
}

BackendError NameNotAvailableError() {
    return {400,
            "NameNotAvailable",
            1058,
            "Name not available",
            {{"DisplayName", {"Display name already exists."}}}};
}

BackendError ClientStatisticsNotAllowedError() {
    return {400, "APINotEnabledForGameClientAccess", 1082,
            "This API must be enabled for client access in the Game Manager API Features settings"};
}

BackendError ThrottledError(int retryAfterSeconds) {
    // The empty braces stand for the details, so that the seconds land in the optional field after
    // them. With 8 the reply carries retryAfterSeconds 8 and the header Retry-After: 8.
    return {429,  "APIClientRequestRateLimitExceeded",
            1199, "The client has exceeded the maximum API request rate and is being throttled",
            {},   retryAfterSeconds};
}

BackendError InvalidContentTypeError() {
    return {400, "InvalidContentType", 1144, "Content-Type must be application/json"};
}

// Name and error code stay the same whatever the HTTP code; the server passes 405 for a wrong
// method and leaves the default of 400 for a bad body.
BackendError InvalidRequestError(std::string message, int httpCode) {
    return {httpCode, "InvalidRequest", 1071, std::move(message)};
}

BackendError UnknownEndpointError(std::string_view path) {
    // The view is copied into a string first because operator+ does not join a string and a
    // string_view before C++26.
    return {404, "InvalidAPIEndpoint", 1131, "No API endpoint at " + std::string(path)};
}

BackendError DuplicateStatisticNameError(std::string_view name) {
    return {400, "DuplicateStatisticName", 1253,
            "Statistic " + std::string(name) + " appears more than once"};
}

// Both cases answer 400; the flag picks between a version that is too new and one closed for
// writes.
BackendError StatisticVersionError(bool tooNew) {
    if (tooNew) return {400, "StatisticVersionInvalid", 1198, "Statistic version invalid"};
    return {400, "StatisticVersionClosedForWrites", 1197, "Statistic version closed for writes"};
}

// Statuses with an error of their own get it; the rest fall back by range. 502 gives
// InternalServerError with code 1110, though StatusText still writes "BadGateway" in the envelope,
// and 404 gives UnknownError with code 1039.
BackendError StatusFaultError(int status) {
    switch (status) {
        case 401:
            return NotAuthenticatedError();
        case 429:
            // The same 8 seconds that a plain "throttled" item gets in BackendFaults.cpp; keep the
            // two equal.
            return ThrottledError(8);
        case 503:
            return {503, "ServiceUnavailable", 1123, "The service is currently unavailable"};
        default:
            if (status >= 500)
                return {status, "InternalServerError", 1110, "An internal server error occurred"};
            return {status, "UnknownError", 1039, "An unknown error occurred"};
    }
}

}  // namespace zarvo::services
