/*
 * Sorts a finished HTTP reply into the service's data or a PlayFabError. Transport failures are
 * settled first, then text that is not a JSON object, and last the envelope's own code. The small
 * readers treat a missing or wrongly typed member as absent, so an incomplete error envelope still
 * yields an error to report.
 */
#include "platform/backend/Envelope.h"

namespace zarvo::backend {
namespace {

std::string TextAt(const json::Value& envelope, std::string_view name) {
    const json::Value* member = envelope.Find(name);
    const std::string* text = member ? member->AsString() : nullptr;
    return text ? *text : std::string{};
}

std::optional<std::int64_t> IntegerAt(const json::Value& envelope, std::string_view name) {
    const json::Value* member = envelope.Find(name);
    if (!member) return std::nullopt;
    if (auto exact = member->AsInt64()) return exact;
    // A number past the 64-bit range (1e300) is no code at all; converting it would be undefined.
    if (auto number = member->AsDouble(); number && *number >= -0x1p63 && *number < 0x1p63)
        return static_cast<std::int64_t>(*number);
    return std::nullopt;
}

// Entries that are not arrays, and messages that are not strings, are skipped.
std::map<std::string, std::vector<std::string>> DetailsAt(const json::Value& envelope) {
    std::map<std::string, std::vector<std::string>> details;
    const json::Value* member = envelope.Find("errorDetails");
    const json::Value::Object* entries = member ? member->AsObject() : nullptr;
    if (!entries) return details;
    for (const auto& entry : *entries) {
        const json::Value::Array* messages = entry.value.AsArray();
        if (!messages) continue;
        // Made before the messages are looked at, so a field whose array holds no strings still
        // appears, with an empty list.
        auto& out = details[entry.name];
        for (const auto& message : *messages)
            if (const std::string* text = message.AsString()) out.push_back(*text);
    }
    return details;
}

PlayFabError ErrorFrom(const json::Value& envelope, long httpStatus) {
    PlayFabError error;
    // The envelope's code wins over the HTTP status: code 400 in a reply with status 200 gives
    // 400. An empty object with status 502 gives HttpCode 502 and ErrorCode 0.
    error.HttpCode = static_cast<int>(IntegerAt(envelope, "code").value_or(httpStatus));
    error.HttpStatus = TextAt(envelope, "status");
    error.ErrorCode = static_cast<int>(IntegerAt(envelope, "errorCode").value_or(0));
    error.ErrorName = TextAt(envelope, "error");
    error.ErrorMessage = TextAt(envelope, "errorMessage");
    error.ErrorDetails = DetailsAt(envelope);
    if (const json::Value* retry = envelope.Find("retryAfterSeconds"))
        error.RetryAfterSeconds = retry->AsDouble();
    return error;
}

}  // namespace

std::expected<json::Value, PlayFabError> ReadEnvelope(const http::Reply& reply) {
    switch (reply.result) {
        case http::Result::InProgress:  // not a finished reply: read as none
        case http::Result::ConnectionError:
        case http::Result::DataProcessingError:
            return std::unexpected(
                ContactFailure(reply.error.empty() ? "no reply" : reply.error, reply.status));
        case http::Result::Success:
        // An HTTP error status goes on to the parser, because the body may hold an envelope that
        // says more than the status.
        case http::Result::ProtocolError:
            break;
    }
    auto parsed = json::Parse(reply.body);
    if (!parsed) return std::unexpected(ParseFailure(parsed.error().message, reply.status));
    if (parsed->kind() != json::Value::Kind::Object)
        return std::unexpected(ParseFailure("the reply is not a JSON object", reply.status));
    // A missing code compares unequal to 200, so an object without one is an error even when the
    // HTTP status is 200.
    if (IntegerAt(*parsed, "code") == 200) {
        const json::Value* data = parsed->Find("data");
        return data ? *data : json::Value{};
    }
    return std::unexpected(ErrorFrom(*parsed, reply.status));
}

}  // namespace zarvo::backend
