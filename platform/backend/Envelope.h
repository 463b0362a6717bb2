// Reads the service's reply envelope: {"code":200,"status":"OK","data":{...}} on success, else
// {"code":..,"status":..,"error":..,"errorCode":..,"errorMessage":..,"errorDetails":{..}}.
// Success is the envelope's `code` being 200, whatever the HTTP status (a service may report
// errors with status 200).
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "platform/backend/PlayFabError.h"
#include "platform/http/Transport.h"
#include "platform/json/Parse.h"
#include "platform/json/Read.h"
#include "platform/json/Value.h"
#include "platform/json/Write.h"

namespace zarvo::backend {

// The `data` member of a successful reply (null when it has none), or the error it stands for.
std::expected<json::Value, PlayFabError> ReadEnvelope(const http::Reply& reply);

// The data read into one of the records in Records.h / ReplyData.h.
template <class T>
std::expected<T, PlayFabError> ReadData(const json::Value& data, std::string_view call) {
    auto record = json::Read<T>(json::Write(data));
    if (!record) {
        return std::unexpected(
            ParseFailure("The " + std::string(call) +
                             " reply data is not as expected: " + record.error().message,
                         200));
    }
    return std::move(*record);
}

}  // namespace zarvo::backend
