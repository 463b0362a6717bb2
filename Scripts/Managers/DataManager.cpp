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

bool DataManager::LoggedIn(backend::GameBackend* backend) {
    if (backend && backend->IsClientLoggedIn()) return true;
    Log::Error("You are not logged in!");
    return false;
}

void DataManager::IncrementPlayerStatistics(const std::string& StatisticName, std::int32_t Value) {
    auto* backend = engine().facilities().backend;
    if (!LoggedIn(backend)) return;
    // The pending increment keeps what it needs itself: the name, the amount and the backend.
    backend->GetPlayerStatistics(
        [backend, StatisticName, Value](const std::vector<backend::StatisticValue>& stats) {
            for (const auto& stat : stats) {
                if (stat.StatisticName != StatisticName) continue;
                // A sum past the 32-bit range stays at its limit rather than wrapping round.
                const std::int64_t sum = static_cast<std::int64_t>(stat.Value) + Value;
                const auto clamped = static_cast<std::int32_t>(
                    std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
                SendStatistic(backend, StatisticName, clamped);
                Log::Info("Statistics Incremented!");
                return;
            }
            SendStatistic(backend, StatisticName, Value);
            Log::Info("Statistic Created!");
        },
        [](const backend::PlayFabError& error) { Log::Error(error.ErrorMessage); });
}

void DataManager::UpdatePlayerStatistics(const std::string& StatisticName, std::int32_t Value) {
    SendStatistic(engine().facilities().backend, StatisticName, Value);
}

void DataManager::SendStatistic(backend::GameBackend* backend, const std::string& StatisticName,
                                std::int32_t Value) {
    if (!LoggedIn(backend)) return;
    backend->UpdatePlayerStatistics(
        {backend::StatisticUpdate{StatisticName, Value, std::nullopt}},
        [] { Log::Info("Statistics Updated!"); },
        [](const backend::PlayFabError& error) { Log::Error(error.ErrorMessage); });
}

void DataManager::UpdateUserData(const std::string& Key, const std::string& Value) {
    auto* backend = engine().facilities().backend;
    if (!LoggedIn(backend)) return;
    backend->UpdateUserData(
        {{Key, Value}}, [] { Log::Info("Data Updated!"); },
        [](const backend::PlayFabError& error) {
            SlidingNotifyManager::Report("Error", error.ErrorMessage);
        });
}

}  // namespace zarvo
