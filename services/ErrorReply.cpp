/*
 * Builds JSON refusals in a single envelope shape. StatusAnswer picks the wording for a bare
 * status code and passes it to ErrorAnswer, which serialises the envelope and wraps it with
 * MakeAnswer, so both routes give the same layout and content type.
 */
#include "services/ErrorReply.h"

#include <nlohmann/json.hpp>

namespace zarvo::services {

Answer ErrorAnswer(int status, std::string_view message, std::string_view code,
                   std::string_view type) {
    // The ordered type writes the members in the order listed here, and nullptr becomes a JSON
    // null for "param".
    const nlohmann::ordered_json envelope = {
        {"error", {{"message", message}, {"type", type}, {"param", nullptr}, {"code", code}}}};
    // An indent of -1 puts the envelope on one line. Invalid UTF-8 in a message is replaced, so
    // building a refusal does not throw over it.
    return MakeAnswer(
        status, "application/json",
        envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

Answer StatusAnswer(int status) {
    switch (status) {
        case 400:
            return ErrorAnswer(400, "Bad request.", "bad_request");
        case 401:
            return ErrorAnswer(401, "Incorrect API key provided.", "invalid_api_key");
        case 403:
            return ErrorAnswer(403, "You are not allowed to sample from this model.", "forbidden");
        case 404:
            return ErrorAnswer(404, "The requested resource does not exist.", "not_found");
        case 429:
            // Passes its own type, "requests", where the 4xx cases above rely on the default
            // argument.
            return ErrorAnswer(429,
                               "Rate limit reached for requests in organization org-offline on "
                               "requests per min (RPM): Limit 3, Used 3, Requested 1. Please try "
                               "again in 20s.",
                               "rate_limit_exceeded", "requests");
        case 500:
            return ErrorAnswer(500,
                               "The server had an error while processing your request. Sorry about "
                               "that!",
                               "server_error", "server_error");
        case 503:
            return ErrorAnswer(503, "The engine is currently overloaded, please try again later.",
                               "service_unavailable", "server_error");
        default:
            // Unlisted codes keep their own status and are split at 500: 502 gets the server_error
            // wording, 418 gets request_failed with the default type.
            return status >= 500
                       ? ErrorAnswer(status, "The server could not complete your request.",
                                     "server_error", "server_error")
                       : ErrorAnswer(status, "The request could not be served.", "request_failed");
    }
}

}  // namespace zarvo::services
