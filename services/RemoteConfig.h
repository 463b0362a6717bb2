// The remote configuration the app fetches at start: the service key and the optional news item.
#pragma once

#include <string>

#include "services/Exchange.h"

namespace zarvo::services {

inline constexpr std::string_view kRemoteConfigPath = "/remote-config";

struct RemoteConfigValues {
    std::string key;
    bool newsAvailable = false;
    std::string newsTitle;
    std::string news;
};

// GET answers the settings object as JSON.
Answer AnswerRemoteConfig(const Incoming& in, const RemoteConfigValues& values);

}  // namespace zarvo::services
