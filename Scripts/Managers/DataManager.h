// The one writer of the logged-in player's record on the game backend: statistics and user data.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace zarvo {

class DataManager : public engine::Behaviour<DataManager> {
  public:
    static engine::Ref<DataManager> Instance;

    void Awake() override;

    void IncrementPlayerStatistics(const std::string& StatisticName, std::int32_t Value);
    void UpdatePlayerStatistics(const std::string& StatisticName, std::int32_t Value);
    void UpdateUserData(const std::string& Key, const std::string& Value);

  private:
    // False (after the log line) when no player is logged in.
    bool LoggedIn() const;
};

}  // namespace zarvo
