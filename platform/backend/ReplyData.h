// The shapes of the `data` member of the replies that carry one, as the service nests them.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/Records.h"
#include "platform/json/Fields.h"

namespace zarvo::backend::wire {

// Sits inside the account, so the full path of the address is data.AccountInfo.PrivateInfo.Email.
struct PrivateInfoData {
    std::string Email;
};
struct TitleInfoData {
    std::string DisplayName;
};
// The nested form of the account. The AccountInfo record is flat and calls the display name
// TitleDisplayName, so values must be copied across one by one.
struct UserAccountInfo {
    std::string PlayFabId;
    std::string Created;
    std::string Username;
    PrivateInfoData PrivateInfo;
    TitleInfoData TitleInfo;
};
// The data object is not the account itself but holds it under the key "AccountInfo".
struct AccountInfoData {
    UserAccountInfo AccountInfo;
};
struct NewsData {
    std::vector<TitleNewsItem> News;
};
struct StatisticsData {
    std::vector<StatisticValue> Statistics;
};

}  // namespace zarvo::backend::wire

// C++ wants a specialization declared in a namespace that encloses the template, so these stand
// outside the wire namespace. Each must be visible before the first use that would instantiate
// Fields for its type.
template <>
struct zarvo::json::Fields<zarvo::backend::wire::PrivateInfoData> {
    static constexpr auto list =
        std::make_tuple(member("Email", &zarvo::backend::wire::PrivateInfoData::Email));
};
template <>
struct zarvo::json::Fields<zarvo::backend::wire::TitleInfoData> {
    static constexpr auto list =
        std::make_tuple(member("DisplayName", &zarvo::backend::wire::TitleInfoData::DisplayName));
};
template <>
struct zarvo::json::Fields<zarvo::backend::wire::UserAccountInfo> {
    using T = zarvo::backend::wire::UserAccountInfo;
    // PrivateInfo and TitleInfo are structs with Fields of their own above; a new struct member
    // needs an entry here to be part of the list.
    static constexpr auto list =
        std::make_tuple(member("PlayFabId", &T::PlayFabId), member("Created", &T::Created),
                        member("Username", &T::Username), member("PrivateInfo", &T::PrivateInfo),
                        member("TitleInfo", &T::TitleInfo));
};
template <>
struct zarvo::json::Fields<zarvo::backend::wire::AccountInfoData> {
    static constexpr auto list =
        std::make_tuple(member("AccountInfo", &zarvo::backend::wire::AccountInfoData::AccountInfo));
};
template <>
struct zarvo::json::Fields<zarvo::backend::wire::NewsData> {
    // Only the outer key is named here; the items follow the Fields of TitleNewsItem in Records.h.
    static constexpr auto list =
        std::make_tuple(member("News", &zarvo::backend::wire::NewsData::News));
};
template <>
struct zarvo::json::Fields<zarvo::backend::wire::StatisticsData> {
    static constexpr auto list =
        std::make_tuple(member("Statistics", &zarvo::backend::wire::StatisticsData::Statistics));
};
