/*
 * Answers GET with the given values as compact JSON, keys in the order written here, and refuses
 * other methods.
 */
#include "services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include "services/RequestChecks.h"

namespace zarvo::services {

Answer AnswerRemoteConfig(const Incoming& in, const RemoteConfigValues& values) {
    if (auto refusal = CheckMethod(in, "GET")) return *refusal;
    nlohmann::ordered_json settings = {
        {"GPTAPIKey", values.key},
        {"isNewsAvailable", values.newsAvailable},
        {"NewsTitle", values.newsTitle},
        {"News", values.news},
    };
    // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw.
    return MakeAnswer(200, "application/json",
                      settings.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace zarvo::services
