// The one writer of the logged-in player's record on the game backend: statistics and user data.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace zarvo {
namespace backend {
class GameBackend;
}

class DataManager : public engine::Behaviour<DataManager> {
  public:
    static engine::Ref<DataManager> Instance;

    void Awake() override;

    void IncrementPlayerStatistics(const std::string& StatisticName, std::int32_t Value);
    void UpdatePlayerStatistics(const std::string& StatisticName, std::int32_t Value);
    void UpdateUserData(const std::string& Key, const std::string& Value);

  private:
    // False (after the log line) when no player is logged in.
    static bool LoggedIn(backend::GameBackend* backend);
    // The update needs nothing of the manager but its backend, so an increment whose read comes
    // back after its manager has gone still sends it.
    static void SendStatistic(backend::GameBackend* backend, const std::string& StatisticName,
                              std::int32_t Value);
};

}  // namespace zarvo
