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

GameBackend* g_current = nullptr;

constexpr std::string_view kTitlePlaceholder = "{TitleId}";

void Report(const GameBackend::ErrorCallback& onError, const PlayFabError& error) {
    if (onError) onError(error);
}

// The transport a call was started on, if it is still the running client's.
http::Transport* LiveTransport(http::Transport* used) {
    auto* client = http::WebClient::Current();
    return client && &client->transport() == used ? used : nullptr;
}

}  // namespace

GameBackend* GameBackend::Current() {
    return g_current;
}

GameBackend::GameBackend(std::string baseUrlTemplate)
    : GameBackend(*engine::Engine::Current(), std::move(baseUrlTemplate)) {}

GameBackend::GameBackend(engine::Engine& engine, std::string baseUrlTemplate)
    : engine_(&engine), urlTemplate_(std::move(baseUrlTemplate)) {
    if (urlTemplate_.empty()) urlTemplate_ = kDefaultUrlTemplate;
    while (urlTemplate_.size() > 1 && urlTemplate_.back() == '/') urlTemplate_.pop_back();
    hook_ = engine_->AddHook(engine::Phase::Transfers, [this] { RunTransfersPhase(); });
    g_current = this;
}

GameBackend::~GameBackend() {
    *alive_ = false;
    for (const Call& call : calls_)
        if (http::Transport* transport = LiveTransport(call.transport))
            transport->Abort(call.transfer);
    engine_->RemoveHook(hook_);
    if (g_current == this) g_current = nullptr;
}

void GameBackend::ForgetAllCredentials() {
    sessionTicket_.clear();
    playFabId_.clear();
    sessionTitleId_.clear();
}

void GameBackend::SignIn(const std::string& titleId, const std::string& playFabId,
                         const std::string& ticket) {
    engine::Log::AddSecret(ticket);
    sessionTicket_ = ticket;
    playFabId_ = playFabId;
    sessionTitleId_ = titleId;
}

std::string GameBackend::UrlFor(std::string_view call, const std::string& titleId) const {
    std::string url = urlTemplate_;
    for (auto at = url.find(kTitlePlaceholder); at != std::string::npos;
         at = url.find(kTitlePlaceholder, at + titleId.size()))
        url.replace(at, kTitlePlaceholder.size(), titleId);
    url += "/Client/";
    url += call;
    return url;
}

void GameBackend::Send(std::string_view call, const std::string& titleId, bool session,
                       std::string body, Finish finish) {
    if (session && !IsClientLoggedIn()) return FailLater(NotLoggedIn(), std::move(finish));
    if (titleId.empty()) return FailLater(NoTitleId(), std::move(finish));
    auto* client = http::WebClient::Current();
    if (!client) return FailLater(ContactFailure("no web client is running"), std::move(finish));

    http::RequestSpec spec{"POST", UrlFor(call, titleId), {}, std::move(body)};
    spec.headers.emplace_back("Content-Type", "application/json");
    if (session) spec.headers.emplace_back("X-Authorization", sessionTicket_);
    spec.headers.emplace_back("X-PlayFabSDK", std::string(kSdkMarker));

    const std::uint64_t id = ++lastCallId_;
    http::Transport& transport = client->transport();
    calls_.push_back({id, &transport, 0, engine_->time() + engine::Seconds(kCallTimeoutSeconds),
                      std::move(finish)});
    const http::TransferId transfer =
        transport.Start(std::move(spec), [this, id](http::Reply reply) { OnReply(id, reply); });
    for (Call& c : calls_)
        if (c.id == id) c.transfer = transfer;
}

void GameBackend::FailLater(PlayFabError error, Finish finish) {
    deferred_.push_back({engine_->frameCount(), std::move(error), std::move(finish)});
}

void GameBackend::OnReply(std::uint64_t id, const http::Reply& reply) {
    const auto call =
        std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
    if (call == calls_.end()) return;
    Finish finish = std::move(call->finish);
    calls_.erase(call);
    finish(ReadEnvelope(reply));
}

// Time-outs, then the refusals made since the last frame. Callbacks may start calls, or destroy
// this client, so each list is taken out before any of it runs.
void GameBackend::RunTransfersPhase() {
    const engine::Ticks now = engine_->time();
    std::vector<Finish> expired;
    std::erase_if(calls_, [&](Call& call) {
        if (now < call.deadline) return false;
        if (http::Transport* transport = LiveTransport(call.transport))
            transport->Abort(call.transfer);
        expired.push_back(std::move(call.finish));
        return true;
    });
    std::vector<Deferred> due;
    const std::uint64_t frame = engine_->frameCount();
    std::erase_if(deferred_, [&](Deferred& d) {
        if (d.afterFrame >= frame) return false;
        due.push_back(std::move(d));
        return true;
    });

    const std::shared_ptr<bool> alive = alive_;
    for (Finish& finish : expired) {
        finish(std::unexpected(ContactFailure("no reply within 10 s")));
        if (!*alive) return;
    }
    for (Deferred& d : due) {
        d.finish(std::unexpected(std::move(d.error)));
        if (!*alive) return;
    }
}

void GameBackend::LoginWithEmailAddress(const std::string& titleId, const std::string& email,
                                        const std::string& password,
                                        ResultCallback<LoginResult> onSuccess,
                                        ErrorCallback onError) {
    const std::string title = titleId.empty() ? config::Current().loginTitleId : titleId;
    Send("LoginWithEmailAddress", title, false, LoginBody(title, email, password),
         [this, title, onSuccess = std::move(onSuccess),
          onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             auto result = ReadData<LoginResult>(*outcome, "LoginWithEmailAddress");
             if (result && result->SessionTicket.empty())
                 result =
                     std::unexpected(ParseFailure("The login reply holds no session ticket", 200));
             if (!result) return Report(onError, result.error());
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
    const std::string title = titleId.empty() ? config::Current().loginTitleId : titleId;
    Send("RegisterPlayFabUser", title, false,
         RegisterBody(title, email, password, username, displayName),
         [this, title, onSuccess = std::move(onSuccess),
          onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             auto result = ReadData<RegisterPlayFabUserResult>(*outcome, "RegisterPlayFabUser");
             if (!result) return Report(onError, result.error());
             if (!result->SessionTicket.empty())
                 SignIn(title, result->PlayFabId, result->SessionTicket);
             if (onSuccess) onSuccess(*result);
         });
}

void GameBackend::SendAccountRecoveryEmail(const std::string& titleId, const std::string& email,
                                           DoneCallback onSuccess, ErrorCallback onError) {
    const std::string title = titleId.empty() ? config::Current().recoveryTitleId : titleId;
    Send("SendAccountRecoveryEmail", title, false, RecoveryBody(title, email),
         [onSuccess = std::move(onSuccess), onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             if (onSuccess) onSuccess();
         });
}

void GameBackend::GetAccountInfo(ResultCallback<AccountInfo> onSuccess, ErrorCallback onError) {
    Send("GetAccountInfo", sessionTitleId_, true, "{}",
         [onSuccess = std::move(onSuccess), onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             auto data = ReadData<wire::AccountInfoData>(*outcome, "GetAccountInfo");
             if (!data) return Report(onError, data.error());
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
             if (onSuccess) onSuccess(data->News);
         });
}

void GameBackend::GetPlayerStatistics(ResultCallback<std::vector<StatisticValue>> onSuccess,
                                      ErrorCallback onError) {
    Send("GetPlayerStatistics", sessionTitleId_, true, "{}",
         [onSuccess = std::move(onSuccess), onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             auto data = ReadData<wire::StatisticsData>(*outcome, "GetPlayerStatistics");
             if (!data) return Report(onError, data.error());
             if (onSuccess) onSuccess(data->Statistics);
         });
}

void GameBackend::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& updates,
                                         DoneCallback onSuccess, ErrorCallback onError) {
    Send("UpdatePlayerStatistics", sessionTitleId_, true, UpdateStatisticsBody(updates),
         [onSuccess = std::move(onSuccess), onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             if (onSuccess) onSuccess();
         });
}

void GameBackend::UpdateUserData(const std::map<std::string, std::string>& data,
                                 DoneCallback onSuccess, ErrorCallback onError) {
    Send("UpdateUserData", sessionTitleId_, true, UpdateUserDataBody(data),
         [onSuccess = std::move(onSuccess), onError = std::move(onError)](Outcome outcome) {
             if (!outcome) return Report(onError, outcome.error());
             if (onSuccess) onSuccess();
         });
}

}  // namespace zarvo::backend
