// Login, registration, the recovery mail and the account info.
#include <nlohmann/json.hpp>

#include "services/BackendCalls.h"
#include "services/BackendErrors.h"
#include "services/BackendValidation.h"
#include "services/Randomness.h"

namespace zarvo::services {
namespace {

using Json = nlohmann::ordered_json;

// 86,400 seconds, handed to UtcTimestamp to get the TokenExpiration of an entity token.
constexpr long kEntityTokenLifetimeSeconds = 24 * 60 * 60;

// Exceptions are switched off, so a malformed body gives a discarded value instead of a throw. The
// calls rely on the server's earlier check that the body is an object.
Json Body(const CallContext& call) {
    return Json::parse(call.in.body, nullptr, false);
}

// Bytes that are not UTF-8 become U+FFFD rather than failing the reply.
std::string Dump(const Json& data) {
    return data.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A string member; nothing when it is absent, null or not a string.
std::optional<std::string> Text(const Json& body, const char* name) {
    const auto member = body.find(name);
    if (member == body.end() || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

// The title in the body must be the one in the path. Nothing when it is.
std::optional<Answer> CheckTitle(const CallContext& call, const Json& body) {
    // A missing TitleId is reported as a required parameter, a different one as an invalid title.
    // Callers run this before their own checks, so a title problem hides any problem in the other
    // members.
    const auto title = Text(body, "TitleId");
    if (!title) {
        ParamProblems problems;
        problems.Required("TitleId");
        return ErrorEnvelopeAnswer(problems.Error());
    }
    if (*title != call.titleId) return ErrorEnvelopeAnswer(InvalidTitleIdError());
    return std::nullopt;
}

// The token is random and made anew for each reply; nothing here stores it or ties it to the
// session ticket.
Json EntityToken(const BackendPlayer& player) {
    return {{"EntityToken", "eyJ" + RandomHex(48)},
            {"TokenExpiration", UtcTimestamp(kEntityTokenLifetimeSeconds)},
            {"Entity",
             {{"Id", player.entityId},
              {"Type", "title_player_account"},
              {"TypeString", "title_player_account"}}}};
}

Json SettingsForUser() {
    return {{"NeedsAttribution", false}, {"GatherDeviceInfo", true}, {"GatherFocusInfo", true}};
}

}  // namespace

Answer AnswerLogin(const CallContext& call, BackendStore& store) {
    const Json body = Body(call);
    if (auto refusal = CheckTitle(call, body)) return *refusal;
    const auto email = Text(body, "Email");
    const auto password = Text(body, "Password");
    ParamProblems problems;
    if (!email)
        problems.Required("Email");
    else
        problems.CheckEmail(*email);
    if (!password)
        problems.Required("Password");
    else
        problems.CheckPassword(*password);
    if (!problems.empty()) return ErrorEnvelopeAnswer(problems.Error());

    BackendPlayer* player = store.ByEmail(*email);
    if (!player) return ErrorEnvelopeAnswer(AccountNotFoundError());
    if (!player->password.Matches(*password))
        return ErrorEnvelopeAnswer(InvalidEmailOrPasswordError());

    Json data{{"PlayFabId", player->playFabId},
              {"SessionTicket", store.IssueTicket(*player, call.titleId)},
              {"NewlyCreated", false},
              {"EntityToken", EntityToken(*player)}};
    if (!player->lastLogin.empty()) data["LastLoginTime"] = player->lastLogin;
    data["SettingsForUser"] = SettingsForUser();
    player->lastLogin = UtcTimestamp();
    return SuccessAnswer(Dump(data));
}

Answer AnswerRegister(const CallContext& call, BackendStore& store) {
    const Json body = Body(call);
    if (auto refusal = CheckTitle(call, body)) return *refusal;
    const auto email = Text(body, "Email");
    const auto password = Text(body, "Password");
    const auto username = Text(body, "Username");
    const auto displayName = Text(body, "DisplayName");
    const auto both = body.find("RequireBothUsernameAndEmail");
    // Both names are required unless the member is an explicit boolean false; an absent member or
    // one of another type counts as true.
    const bool requireBoth = both == body.end() || !both->is_boolean() || both->get<bool>();

    ParamProblems problems;
    if (username)
        problems.CheckUsername(*username);
    else if (requireBoth)
        problems.Required("Username");
    // With requireBoth false, one of the two is enough: a username alone passes, an email alone
    // passes, and with neither the refusal asks for Email.
    if (email)
        problems.CheckEmail(*email);
    else if (requireBoth || !username)
        problems.Required("Email");
    if (!password)
        problems.Required("Password");
    else
        problems.CheckPassword(*password);
    if (displayName) problems.CheckDisplayName(*displayName);
    if (!problems.empty()) return ErrorEnvelopeAnswer(problems.Error());

    // Uniqueness is checked before Add, so a refusal leaves the store unchanged. The first clash
    // in the order email, username, display name is the one reported.
    if (email && store.ByEmail(*email)) return ErrorEnvelopeAnswer(EmailAddressNotAvailableError());
    if (username && store.ByUsername(*username))
        return ErrorEnvelopeAnswer(UsernameNotAvailableError());
    if (displayName && store.ByDisplayName(*displayName))
        return ErrorEnvelopeAnswer(NameNotAvailableError());

    // Members that were not given are stored as empty strings, which AnswerAccountInfo later tests
    // to leave them out. The password is known to be present here.
    BackendPlayer& player =
        store.Add(email.value_or(""), *password, username.value_or(""), displayName.value_or(""));
    player.lastLogin = UtcTimestamp();
    Json data{{"PlayFabId", player.playFabId},
              {"SessionTicket", store.IssueTicket(player, call.titleId)}};
    if (username) data["Username"] = *username;
    data["EntityToken"] = EntityToken(player);
    data["SettingsForUser"] = SettingsForUser();
    return SuccessAnswer(Dump(data));
}

Answer AnswerRecoveryEmail(const CallContext& call, BackendStore& store) {
    const Json body = Body(call);
    if (auto refusal = CheckTitle(call, body)) return *refusal;
    const auto email = Text(body, "Email");
    ParamProblems problems;
    if (!email)
        problems.Required("Email");
    else
        problems.CheckEmail(*email);
    if (!problems.empty()) return ErrorEnvelopeAnswer(problems.Error());
    const BackendPlayer* player = store.ByEmail(*email);
    if (!player) return ErrorEnvelopeAnswer(AccountNotFoundError());
    // Queues the address held by the account, not the text of the request. An unknown address was
    // refused above and queues nothing.
    store.recoveryMails.push_back(player->email);
    return SuccessAnswer("{}");
}

// The first of PlayFabId, Username, Email, TitleDisplayName that is given names the player; none
// means the caller. Private parts are left out for anyone else.
Answer AnswerAccountInfo(const CallContext& call, BackendStore& store) {
    const Json body = Body(call);
    BackendPlayer* player = call.player;
    // The first member that is a string decides alone: an unknown PlayFabId ends in account not
    // found even if a valid Username is also given. A null or a number counts as not given, and
    // the next member is tried.
    if (auto id = Text(body, "PlayFabId"))
        player = store.ById(*id);
    else if (auto username = Text(body, "Username"))
        player = store.ByUsername(*username);
    else if (auto email = Text(body, "Email"))
        player = store.ByEmail(*email);
    else if (auto name = Text(body, "TitleDisplayName"))
        player = store.ByDisplayName(*name);
    if (!player) return ErrorEnvelopeAnswer(AccountNotFoundError());
    // Compares addresses, so callers who look themselves up by name or email still count as self,
    // provided the store returns the same object as the session's player.
    const bool self = player == call.player;

    Json account{{"PlayFabId", player->playFabId}, {"Created", player->created}};
    if (!player->username.empty()) account["Username"] = player->username;
    // A caller without an email gets an empty PrivateInfo object, while for other players the
    // member is missing altogether.
    if (self)
        account["PrivateInfo"] =
            player->email.empty() ? Json::object() : Json{{"Email", player->email}};
    // Starts as null and becomes an object at the first member assigned.
    Json title;
    if (!player->displayName.empty()) title["DisplayName"] = player->displayName;
    title["Origination"] = "Organic";
    title["Created"] = player->created;
    if (!player->lastLogin.empty()) title["LastLogin"] = player->lastLogin;
    title["FirstLogin"] = player->created;
    title["isBanned"] = false;
    title["TitlePlayerAccount"] = {{"Id", player->entityId}, {"Type", "title_player_account"}};
    account["TitleInfo"] = std::move(title);
    return SuccessAnswer(Dump(Json{{"AccountInfo", std::move(account)}}));
}

}  // namespace zarvo::services
