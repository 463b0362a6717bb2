// The stand-in game backend's reply envelopes:
//   {"code":200,"status":"OK","data":{...}}
//   {"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,
//    "errorMessage":"Invalid input parameters","errorDetails":{"Email":["..."]}}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/Exchange.h"

namespace zarvo::services {

using ErrorDetailList =
    std::vector<std::pair<std::string, std::vector<std::string>>>;  // in reply order

struct BackendError {
    int httpCode = 400;
    std::string error;  // the error's name, e.g. "InvalidParams"
    int errorCode = 0;
    std::string message;
    ErrorDetailList details{};
    std::optional<int> retryAfterSeconds{};  // throttling only; also sent as Retry-After
};

// The service's status text for an HTTP code ("OK", "BadRequest", "TooManyRequests", ...).
std::string StatusText(int httpCode);

// `dataJson` is the JSON text of the data member.
Answer SuccessAnswer(std::string_view dataJson);
Answer ErrorEnvelopeAnswer(const BackendError& error);

}  // namespace zarvo::services
