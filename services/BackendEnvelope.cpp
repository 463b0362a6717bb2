/*
 * Builds the JSON bodies and HTTP answers for both reply shapes. Success text is pasted together
 * around data that is already JSON, while errors are assembled member by member, because some
 * members appear only when the BackendError carries them. StatusText supplies the status member of
 * the error envelope.
 */
#include "services/BackendEnvelope.h"

#include <nlohmann/json.hpp>

namespace zarvo::services {
namespace {

constexpr const char* kJson = "application/json";

}  // namespace

std::string StatusText(int httpCode) {
    switch (httpCode) {
        case 200:
            return "OK";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 405:
            return "MethodNotAllowed";
        case 408:
            return "RequestTimeout";
        case 409:
            return "Conflict";
        case 413:
            return "RequestEntityTooLarge";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            // A code without a name still gets a usable text: 418 gives "Status418".
            return "Status" + std::to_string(httpCode);
    }
}

// The data is inserted unparsed, so it must be one complete JSON value. Empty text would leave
// "data": with nothing after it.
Answer SuccessAnswer(std::string_view dataJson) {
    std::string body = R"({"code":200,"status":"OK","data":)";
    body += dataJson;
    body += '}';
    return MakeAnswer(200, kJson, std::move(body));
}

Answer ErrorEnvelopeAnswer(const BackendError& error) {
    // ordered_json keeps members in insertion order; plain nlohmann::json would sort them by key.
    nlohmann::ordered_json body;
    body["code"] = error.httpCode;
    body["status"] = StatusText(error.httpCode);
    if (error.retryAfterSeconds) body["retryAfterSeconds"] = *error.retryAfterSeconds;
    body["error"] = error.error;
    body["errorCode"] = error.errorCode;
    body["errorMessage"] = error.message;
    if (!error.details.empty()) {
        nlohmann::ordered_json details = nlohmann::ordered_json::object();
        // A member listed twice keeps only its last list of messages.
        for (const auto& [member, messages] : error.details) details[member] = messages;
        body["errorDetails"] = std::move(details);
    }
    // Compact output on one line. The replace handler swaps invalid UTF-8 for the replacement
    // character, where the default handler would throw.
    Answer answer =
        MakeAnswer(error.httpCode, kJson,
                   body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (error.retryAfterSeconds)
        answer.headers.emplace_back("Retry-After", std::to_string(*error.retryAfterSeconds));
    return answer;
}

}  // namespace zarvo::services
