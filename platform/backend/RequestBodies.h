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
// E-mail is always enough: the username is optional here.
std::string RegisterBody(const std::string& titleId, const std::string& email,
                         const std::string& password, const std::optional<std::string>& username);
std::string RecoveryBody(const std::string& titleId, const std::string& email);
std::string NewsBody(int count);
std::string UpdateStatisticsBody(const std::vector<StatisticUpdate>& updates);
std::string UpdateUserDataBody(const std::map<std::string, std::string>& data);

}  // namespace zarvo::backend
