// What a failed game-backend call reports: the service's error envelope, or one this client makes
// up for failures the service never saw (no connection, a reply that is not JSON, a time-out, a
// call that needs a login).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zarvo::backend {

struct PlayFabError {
    int HttpCode = 0;
    std::string HttpStatus;
    int ErrorCode = 0;
    std::string ErrorName;
    std::string ErrorMessage;
    // Request member name -> messages about it (e.g. "Email" -> {"Email address is not valid."}).
    std::map<std::string, std::vector<std::string>> ErrorDetails;
    // Only on throttling.
    std::optional<double> RetryAfterSeconds;

    // The message, then one line per detail entry: "\n<member>: <message>, <message>".
    std::string GenerateErrorReport() const;
};

// Codes of errors the client makes itself (the service's own codes are 1000 and up).
inline constexpr int kConnectionFailureCode = 2;
inline constexpr int kNotAuthenticatedCode = 1074;
inline constexpr int kInvalidTitleIdCode = 1004;

// No connection, a broken reply, or no reply in time. `status` is the HTTP status if one came.
PlayFabError ContactFailure(std::string detail, long status = 0);
// The reply (or its data) is not what the envelope promises. `status` as above.
PlayFabError ParseFailure(std::string detail, long status = 0);
// A session call made while no player is logged in; nothing was sent.
PlayFabError NotLoggedIn();
// A call that needs a title id got none, neither from the caller nor from the settings.
PlayFabError NoTitleId();

}  // namespace zarvo::backend
