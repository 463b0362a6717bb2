// What the game backend's calls hand back and take, named as on the wire (PascalCase members).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "platform/json/Fields.h"

namespace zarvo::backend {

struct LoginResult {
    std::string PlayFabId;
    std::string SessionTicket;
    bool NewlyCreated = false;
};

struct RegisterPlayFabUserResult {
    std::string PlayFabId;
    std::string SessionTicket;
    std::string Username;
};

// The parts of the account the app shows; empty where the account has none.
struct AccountInfo {
    std::string PlayFabId;
    std::string Username;
    std::string TitleDisplayName;  // the per-title display name
    std::string Email;
    std::string Created;
};

struct TitleNewsItem {
    std::string Title;
    std::string Body;  // may hold HTML markup
    std::string NewsId;
    std::string Timestamp;
};

struct StatisticValue {
    std::string StatisticName;
    std::int32_t Value = 0;
    std::uint32_t Version = 0;
};

struct StatisticUpdate {
    std::string StatisticName;
    std::int32_t Value = 0;
    // The version that was read; left out of the request when empty.
    std::optional<std::uint32_t> Version;
};

}  // namespace zarvo::backend

template <>
struct zarvo::json::Fields<zarvo::backend::LoginResult> {
    using T = zarvo::backend::LoginResult;
    static constexpr auto list = std::make_tuple(member("PlayFabId", &T::PlayFabId),
                                                 member("SessionTicket", &T::SessionTicket),
                                                 member("NewlyCreated", &T::NewlyCreated));
};

template <>
struct zarvo::json::Fields<zarvo::backend::RegisterPlayFabUserResult> {
    using T = zarvo::backend::RegisterPlayFabUserResult;
    static constexpr auto list = std::make_tuple(member("PlayFabId", &T::PlayFabId),
                                                 member("SessionTicket", &T::SessionTicket),
                                                 member("Username", &T::Username));
};

template <>
struct zarvo::json::Fields<zarvo::backend::TitleNewsItem> {
    using T = zarvo::backend::TitleNewsItem;
    static constexpr auto list =
        std::make_tuple(member("Title", &T::Title), member("Body", &T::Body),
                        member("NewsId", &T::NewsId), member("Timestamp", &T::Timestamp));
};

template <>
struct zarvo::json::Fields<zarvo::backend::StatisticValue> {
    using T = zarvo::backend::StatisticValue;
    static constexpr auto list =
        std::make_tuple(member("StatisticName", &T::StatisticName), member("Value", &T::Value),
                        member("Version", &T::Version));
};
