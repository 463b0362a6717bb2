// Refusals in the error envelope the language-model service uses:
//   {"error":{"message":"...","type":"invalid_request_error","param":null,"code":"..."}}
// The text-to-image stand-in answers its refusals the same way.
#pragma once

#include <string_view>

#include "services/Exchange.h"

namespace zarvo::services {

Answer ErrorAnswer(int status, std::string_view message, std::string_view code,
                   std::string_view type = "invalid_request_error");

// What the service says when it fails with `status` on its own (the status fault).
Answer StatusAnswer(int status);

}  // namespace zarvo::services
