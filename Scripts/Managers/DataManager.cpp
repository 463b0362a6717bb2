#include "Scripts/Managers/DataManager.h"

#include <algorithm>
#include <limits>

#include "Scripts/Managers/SlidingNotifyManager.h"
#include "platform/backend/GameBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace zarvo {

using engine::Log;

engine::Ref<DataManager> DataManager::Instance;

void DataManager::Awake() {
    Instance = engine::Ref<DataManager>(this);
}

bool DataManager::LoggedIn() const {
    auto* backend = engine().facilities().backend;
    if (backend && backend->IsClientLoggedIn()) return true;
    Log::Error("You are not logged in!");
    return false;
}

void DataManager::IncrementPlayerStatistics(const std::string& StatisticName, std::int32_t Value) {
    if (!LoggedIn()) return;
    engine().facilities().backend->GetPlayerStatistics(
        [self = engine::Ref<DataManager>(this), StatisticName,
         Value](const std::vector<backend::StatisticValue>& stats) {
            DataManager* me = self.get();
            if (!me) return;
            for (const auto& stat : stats) {
                if (stat.StatisticName != StatisticName) continue;
                // A sum past the 32-bit range stays at its limit rather than wrapping round.
                const std::int64_t sum = static_cast<std::int64_t>(stat.Value) + Value;
                const auto clamped = static_cast<std::int32_t>(
                    std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
                me->UpdatePlayerStatistics(StatisticName, clamped);
                Log::Info("Statistics Incremented!");
                return;
            }
            me->UpdatePlayerStatistics(StatisticName, Value);
            Log::Info("Statistic Created!");
        },
        [](const backend::PlayFabError& error) { Log::Error(error.ErrorMessage); });
}

void DataManager::UpdatePlayerStatistics(const std::string& StatisticName, std::int32_t Value) {
    if (!LoggedIn()) return;
    engine().facilities().backend->UpdatePlayerStatistics(
        {backend::StatisticUpdate{StatisticName, Value, std::nullopt}},
        [] { Log::Info("Statistics Updated!"); },
        [](const backend::PlayFabError& error) { Log::Error(error.ErrorMessage); });
}

void DataManager::UpdateUserData(const std::string& Key, const std::string& Value) {
    if (!LoggedIn()) return;
    engine().facilities().backend->UpdateUserData(
        {{Key, Value}}, [] { Log::Info("Data Updated!"); },
        [](const backend::PlayFabError& error) {
            SlidingNotifyManager::Report("Error", error.ErrorMessage);
        });
}

}  // namespace zarvo
