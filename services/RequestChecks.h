// The refusals every language-model endpoint shares. Each returns the refusal, or nothing when
// the request passes.
#pragma once

#include <optional>
#include <string_view>

#include "services/Exchange.h"

namespace zarvo::services {

// "Authorization: Bearer <key>" with exactly the expected key, else 401 invalid_api_key.
std::optional<Answer> CheckBearer(const Incoming& in, std::string_view key);
// A Content-Type of application/json (parameters such as charset allowed), else 400.
std::optional<Answer> CheckJsonContentType(const Incoming& in);
// The method is the one the path serves, else 405.
std::optional<Answer> CheckMethod(const Incoming& in, std::string_view method);

Answer UnknownUrlAnswer(const Incoming& in);
Answer InvalidJsonAnswer();

}  // namespace zarvo::services
