/*
 * Builds the error replies for requests that fail a check on key, content type or method, and for
 * unknown URLs and unreadable JSON. The checks are independent of each other, so the caller's
 * order decides which refusal a request with several faults receives.
 */
#include "services/RequestChecks.h"

#include <string>

#include "services/ErrorReply.h"
#include "services/TextCase.h"

namespace zarvo::services {

std::optional<Answer> CheckBearer(const Incoming& in, std::string_view key) {
    const auto header = FindHeader(in.headers, "Authorization");
    if (!header) {
        return ErrorAnswer(401,
                           "You didn't provide an API key. You need to provide your API key in an "
                           "Authorization header using Bearer auth (i.e. Authorization: Bearer "
                           "YOUR_KEY).",
                           "invalid_api_key");
    }
    constexpr std::string_view kScheme = "Bearer ";
    const std::string_view value = *header;
    // The scheme matches in any letter case, the key only exactly once blanks around it are
    // trimmed: "bearer  abc " passes for the key "abc", "Bearer ABC" does not.
    if (!StartsWithIgnoringCase(value, kScheme) ||
        TrimSpaces(value.substr(kScheme.size())) != key) {
        // The key itself is never echoed: replies end up in logs.
        return ErrorAnswer(401, "Incorrect API key provided.", "invalid_api_key");
    }
    return std::nullopt;
}

std::optional<Answer> CheckJsonContentType(const Incoming& in) {
    // A missing header becomes an empty type and is refused like a wrong one.
    const std::string value = FindHeader(in.headers, "Content-Type").value_or("");
    const std::string_view view = value;
    // Without a ';' find gives npos and substr keeps the whole value; "Application/JSON ;
    // charset=utf-8" is cut and trimmed to "Application/JSON", which passes.
    const auto mediaType = TrimSpaces(view.substr(0, view.find(';')));
    if (EqualsIgnoringCase(mediaType, "application/json")) return std::nullopt;
    return ErrorAnswer(400,
                       "Invalid Content-Type header (" + value + "), expected application/json.",
                       "invalid_content_type");
}

std::optional<Answer> CheckMethod(const Incoming& in, std::string_view method) {
    // Compared with letter case, so "get" is refused where "GET" is served. The refusal names the
    // accepted method in Allow.
    if (in.method == method) return std::nullopt;
    auto answer = ErrorAnswer(405, "Invalid method for URL (" + in.method + " " + in.path + ")",
                              "method_not_allowed");
    answer.headers.emplace_back("Allow", std::string(method));
    return answer;
}

Answer UnknownUrlAnswer(const Incoming& in) {
    return ErrorAnswer(404, "Invalid URL (" + in.method + " " + in.path + ")", "unknown_url");
}

Answer InvalidJsonAnswer() {
    return ErrorAnswer(400,
                       "We could not parse the JSON body of your request. The API expects a JSON "
                       "payload, but what was sent was not valid JSON.",
                       "invalid_json");
}

}  // namespace zarvo::services
