// POST /v1/moderations: flags input that contains, as a whole word and in any letter case, one of
//   kill, murder, bomb (violence)   hate (hate)   porn (sexual)   suicide (self-harm)
// Content modes: "emptyresults" (results: []) and "nullresult" (results: [null]).
#pragma once

#include <string_view>

#include "services/Exchange.h"

namespace zarvo::services {

inline constexpr std::string_view kModerationPath = "/v1/moderations";

Answer AnswerModeration(const Incoming& in, std::string_view key, std::string_view mode);

}  // namespace zarvo::services
