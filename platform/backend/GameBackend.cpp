/*
 * Makes the client calls of the game service and keeps the session they share. Each public method
 * builds a JSON body and passes Send a completion that reports either the error or the typed
 * result. A login, or a registration that returns a ticket, stores ticket, player and title
 * together; the account, news, statistics and user data calls then use that title and ticket.
 * Replies come through OnReply and refusals through FailLater, so both reach the same completion.
 */
#include "platform/backend/GameBackend.h"

#include <algorithm>
#include <utility>

#include "platform/backend/Envelope.h"
#include "platform/backend/ReplyData.h"
#include "platform/backend/RequestBodies.h"
#include "platform/config/Settings.h"
#include "platform/engine/Log.h"
#include "platform/http/WebClient.h"

namespace zarvo::backend {
namespace {

constexpr std::string_view kTitlePlaceholder = "{TitleId}";

// Callers may leave out the error callback; the failure is then dropped silently.
void Report(const GameBackend::ErrorCallback& onError, const PlayFabError& error) {
    if (onError) onError(error);
}

}  // namespace

GameBackend::GameBackend(engine::Engine& engine, http::WebClient& web, std::string baseUrlTemplate)
    : engine_(engine), web_(web), urlTemplate_(std::move(baseUrlTemplate)) {
    // An empty template means the default. Trailing slashes go because UrlFor adds its own: a
    // template ending in "/v1//" leads to "/v1/Client/", not "/v1///Client/".
    if (urlTemplate_.empty()) urlTemplate_ = kDefaultUrlTemplate;
    while (urlTemplate_.size() > 1 && urlTemplate_.back() == '/') urlTemplate_.pop_back();
}

// The calls' handles abort their requests as they go.
GameBackend::~GameBackend() {
    *alive_ = false;
}

// Takes a pointer to the settings member, so login and recovery can read different titles through
// one path. Without settings the result is empty, which Send turns into the NoTitleId error.
std::string GameBackend::SettingsTitle(std::string config::Settings::*title) const {
    const config::Settings* settings = engine_.facilities().settings;
    return settings ? settings->*title : std::string{};
}

// Forgets the session locally and sends nothing. Requests already under way are not aborted and
// keep the ticket they were sent with.
void GameBackend::ForgetAllCredentials() {
    sessionTicket_.clear();
    playFabId_.clear();
    sessionTitleId_.clear();
}

// Replaces the whole session at once, so ticket and title always belong together. Ways to sign in
// should come through here, since this is also where the ticket is given to the log as a secret.
void GameBackend::SignIn(const std::string& titleId, const std::string& playFabId,
                         const std::string& ticket) {
    engine::Log::AddSecret(ticket);
    sessionTicket_ = ticket;
    playFabId_ = playFabId;
    sessionTitleId_ = titleId;
}

std::string GameBackend::UrlFor(std::string_view call, const std::string& titleId) const {
    std::string url = urlTemplate_;
    // The search resumes after the inserted title, so text from the title is not expanded again
    // and the loop ends. With template "/{TitleId}", title "AB12" and call "GetTitleNews" the
    // result is "/AB12/Client/GetTitleNews".
    for (auto at = url.find(kTitlePlaceholder); at != std::string::npos;
         at = url.find(kTitlePlaceholder, at + titleId.size()))
        url.replace(at, kTitlePlaceholder.size(), titleId);
    url += "/Client/";
    url += call;
    return url;
}

void GameBackend::Send(std::string_view call, const std::string& titleId, bool session,
                       std::string body, Finish finish) {
    // Checked before the title: without a session sessionTitleId_ is empty too, and the caller
    // should hear that it is not logged in rather than that a title is missing.
    if (session && !IsClientLoggedIn()) return FailLater(NotLoggedIn(), std::move(finish));
    if (titleId.empty()) return FailLater(NoTitleId(), std::move(finish));

    http::RequestSpec spec{"POST", UrlFor(call, titleId), {}, std::move(body)};
    spec.headers.emplace_back("Content-Type", "application/json");
    // The ticket is copied into the request now, so a later login does not alter calls already
    // sent.
    if (session) spec.headers.emplace_back("X-Authorization", sessionTicket_);
    spec.headers.emplace_back("X-PlayFabSDK", std::string(kSdkMarker));

    // A reply that never comes ends as the web client's time-out, a ConnectionError that the
    // envelope reads as "Failed to contact server" with the 408 of no answer.
    const std::uint64_t id = ++lastCallId_;
    http::RequestHandle request = web_.Send(
        std::move(spec), kCallTimeoutSeconds,
        [this, id, finish = std::move(finish)](http::Reply reply) { OnReply(id, reply, finish); });
    // Keeping the handle keeps the request alive. This relies on the completion not running inside
    // web_.Send: OnReply would then find nothing to erase, and the finished call would stay in the
    // list.
    calls_.push_back({id, std::move(request)});
}

// Told from the hand-over queue, which runs at the start of the next frame (or of the frame after,
// when the refusal came from inside a frame): never inside the call.
void GameBackend::FailLater(PlayFabError error, Finish finish) {
    // The queued task can outlive this object, and some completions use `this`. Holding the flag
    // weakly lets the task see that the backend is gone and drop the refusal, in which case
    // neither callback runs.
    std::weak_ptr<bool> alive = alive_;
    engine_.handOver().Post(
        [alive, error = std::move(error), finish = std::move(finish)]() mutable {
            if (auto live = alive.lock(); live && *live) finish(std::unexpected(std::move(error)));
        });
}

// The call leaves the list before its callback runs: the callback may make calls of its own.
// `finish` lives in the running completion, which the web client keeps until it returns.
void GameBackend::OnReply(std::uint64_t id, const http::Reply& reply, const Finish& finish) {
    // Found by id, not by index, since replies may arrive in another order than the calls were
    // made and each removal shifts the entries behind it.
    std::erase_if(calls_, [id](const Call& c) { return c.id == id; });
    finish(ReadEnvelope(reply));
}

// Needs no session, so it also works while signed in: success replaces the old session, while a
// failure leaves it as it was. An empty titleId means the login title from the settings.
void GameBackend::LoginWithEmailAddress(const std::string& titleId, const std::string& email,
                                        const std::string& password,
                                        ResultCallback<LoginResult> onSuccess,
                                        ErrorCallback onError) {
    const std::string title =
        titleId.empty() ? SettingsTitle(&config::Settings::loginTitleId) : titleId;
    Send("LoginWithEmailAddress", title, false, LoginBody(title, email, password),
         [this, title, onSuccess = std::move(onSuccess),
          onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             auto result = ReadData<LoginResult>(*outcome, "LoginWithEmailAddress");
             // A login without a ticket counts as a failure, since the session calls would have
             // nothing to authorize them with.
             if (result && result->SessionTicket.empty())
                 result =
                     std::unexpected(ParseFailure("The login reply holds no session ticket", 200));
             if (!result) return Report(onError, result.error());
             // Signs in before the callback, so that onSuccess can make session calls right away.
             // The title is the one captured when the call was made, even if the settings have
             // changed since.
             SignIn(title, result->PlayFabId, result->SessionTicket);
             if (onSuccess) onSuccess(*result);
         });
}

void GameBackend::RegisterPlayFabUser(const std::string& titleId, const std::string& email,
                                      const std::string& password,
                                      const std::optional<std::string>& username,
                                      const std::optional<std::string>& displayName,
                                      ResultCallback<RegisterPlayFabUserResult> onSuccess,
                                      ErrorCallback onError) {
    const std::string title =
        titleId.empty() ? SettingsTitle(&config::Settings::loginTitleId) : titleId;
    Send("RegisterPlayFabUser", title, false,
         RegisterBody(title, email, password, username, displayName),
         [this, title, onSuccess = std::move(onSuccess),
          onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             auto result = ReadData<RegisterPlayFabUserResult>(*outcome, "RegisterPlayFabUser");
             if (!result) return Report(onError, result.error());
             // Unlike login, a missing ticket is no error here: the account was registered, so
             // onSuccess still runs, but no session is stored and an earlier one stays in place.
             if (!result->SessionTicket.empty())
                 SignIn(title, result->PlayFabId, result->SessionTicket);
             if (onSuccess) onSuccess(*result);
         });
}

// Works without a session and falls back to the recovery title of the settings, not the login
// title. Success means only that the envelope's code was 200; its data is not looked at.
void GameBackend::SendAccountRecoveryEmail(const std::string& titleId, const std::string& email,
                                           DoneCallback onSuccess, ErrorCallback onError) {
    const std::string title =
        titleId.empty() ? SettingsTitle(&config::Settings::recoveryTitleId) : titleId;
    Send("SendAccountRecoveryEmail", title, false, RecoveryBody(title, email),
         [onSuccess = std::move(onSuccess), onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             if (onSuccess) onSuccess();
         });
}

void GameBackend::GetAccountInfo(ResultCallback<AccountInfo> onSuccess, ErrorCallback onError) {
    // The title comes from the session, not from the settings, so the ticket goes to the title
    // that issued it. The call has no arguments, hence the empty object.
    Send("GetAccountInfo", sessionTitleId_, true, "{}",
         [onSuccess = std::move(onSuccess), onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             auto data = ReadData<wire::AccountInfoData>(*outcome, "GetAccountInfo");
             if (!data) return Report(onError, data.error());
             // Refers into `data`, which lives until the lambda returns. The nested parts of the
             // reply are flattened here, so callers do not depend on the wire layout.
             const wire::UserAccountInfo& account = data->AccountInfo;
             if (onSuccess)
                 onSuccess(AccountInfo{account.PlayFabId, account.Username,
                                       account.TitleInfo.DisplayName, account.PrivateInfo.Email,
                                       account.Created});
         });
}

void GameBackend::GetTitleNews(std::optional<int> count,
                               ResultCallback<std::vector<TitleNewsItem>> onSuccess,
                               ErrorCallback onError) {
    Send("GetTitleNews", sessionTitleId_, true, NewsBody(count),
         [onSuccess = std::move(onSuccess), onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             auto data = ReadData<wire::NewsData>(*outcome, "GetTitleNews");
             if (!data) return Report(onError, data.error());
             // Only the list is passed on, without its wrapper. A list with no entries is a
             // success, not an error.
             if (onSuccess) onSuccess(data->News);
         });
}

void GameBackend::GetPlayerStatistics(ResultCallback<std::vector<StatisticValue>> onSuccess,
                                      ErrorCallback onError) {
    // Like the other session calls, it reports a malformed reply through onError, just as it does
    // a refusal by the service.
    Send("GetPlayerStatistics", sessionTitleId_, true, "{}",
         [onSuccess = std::move(onSuccess), onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             auto data = ReadData<wire::StatisticsData>(*outcome, "GetPlayerStatistics");
             if (!data) return Report(onError, data.error());
             if (onSuccess) onSuccess(data->Statistics);
         });
}

// All updates travel in one request and share one outcome, so onError does not tell which entry
// was at fault unless the error's details do. An empty list is still sent.
void GameBackend::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& updates,
                                         DoneCallback onSuccess, ErrorCallback onError) {
    Send("UpdatePlayerStatistics", sessionTitleId_, true, UpdateStatisticsBody(updates),
         [onSuccess = std::move(onSuccess), onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             if (onSuccess) onSuccess();
         });
}

// Sends the entries in one request, even when the map is empty. No copy is kept here, so a caller
// that wants to retry must hold on to the data.
void GameBackend::UpdateUserData(const std::map<std::string, std::string>& data,
                                 DoneCallback onSuccess, ErrorCallback onError) {
    Send("UpdateUserData", sessionTitleId_, true, UpdateUserDataBody(data),
         [onSuccess = std::move(onSuccess), onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             if (onSuccess) onSuccess();
         });
}

}  // namespace zarvo::backend
