// The JSON bodies of the game backend's calls, members in the order the reference examples use.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Records.h"

namespace zarvo::backend {

std::string LoginBody(const std::string& titleId, const std::string& email,
                      const std::string& password);
// E-mail is always enough: the username and the display name are optional here.
std::string RegisterBody(const std::string& titleId, const std::string& email,
                         const std::string& password, const std::optional<std::string>& username,
                         const std::optional<std::string>& displayName = std::nullopt);
std::string RecoveryBody(const std::string& titleId, const std::string& email);
// `{}` without a count.
std::string NewsBody(std::optional<int> count);
std::string UpdateStatisticsBody(const std::vector<StatisticUpdate>& updates);
std::string UpdateUserDataBody(const std::map<std::string, std::string>& data);

}  // namespace zarvo::backend
