#include "services/BackendServer.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "services/BackendCalls.h"
#include "services/BackendErrors.h"
#include "services/Randomness.h"
#include "services/StandInShell.h"
#include "services/TextCase.h"

namespace zarvo::services {
namespace {

constexpr std::string_view kClientSegment = "/Client/";

struct Route {
    std::string titleId;
    std::string call;
};

// "/<TitleId>/Client/<Call>"
std::optional<Route> RouteOf(std::string_view path) {
    if (!path.starts_with('/')) return std::nullopt;
    // For "/AB12/Client/GetTitleNews" this leaves "AB12/Client/GetTitleNews"; the slash is then at
    // 4, the title is "AB12" and the rest starts with "/Client/".
    path.remove_prefix(1);
    const auto slash = path.find('/');
    if (slash == 0 || slash == std::string_view::npos) return std::nullopt;
    const auto rest = path.substr(slash);
    if (!rest.starts_with(kClientSegment)) return std::nullopt;
    const auto call = rest.substr(kClientSegment.size());
    // The call must be the last segment, so a trailing slash or a further segment makes the path
    // unknown.
    if (call.empty() || call.find('/') != std::string_view::npos) return std::nullopt;
    return Route{std::string(path.substr(0, slash)), std::string(call)};
}

bool IsJsonContentType(const Incoming& in) {
    // Kept in a named string because the view below points into it. A missing header becomes empty
    // text and fails the comparison.
    const std::string value = FindHeader(in.headers, "Content-Type").value_or("");
    const std::string_view view = value;
    // Parameters after ';' are ignored, so "application/json; charset=utf-8" passes.
    return EqualsIgnoringCase(TrimSpaces(view.substr(0, view.find(';'))), "application/json");
}

}  // namespace

struct BackendServer::State final : StandInService {
    // Reads the flag from options, not from o, which has been moved from by then. This relies on
    // options being declared before allowClientStatistics.
    explicit State(Options o)
        : options(std::move(o)), allowClientStatistics(options.allowClientStatistics) {}

    std::string TargetOf(const Incoming& in) const override {
        const auto route = RouteOf(in.path);
        return route && IsBackendCall(route->call) ? route->call : std::string{};
    }
    Answer Unknown(const Incoming& in) const override {
        return ErrorEnvelopeAnswer(UnknownEndpointError(in.path));
    }
    Answer Serve(const std::string& call, const Incoming& in, const BackendFault& fault) override;
    Answer Respond(const Route& route, const Incoming& in, const BackendFault& fault);
    Answer ServeCall(const Route& route, const Incoming& in, bool allowStatistics);
    bool Serves(std::string_view titleId) const {
        return options.titleIds.empty() ||
               std::find(options.titleIds.begin(), options.titleIds.end(), titleId) !=
                   options.titleIds.end();
    }

    const Options options;
    mutable std::mutex lock;  // the store and the title setting
    BackendStore store;
    bool allowClientStatistics;
    StandInShell shell{*this, IsBackendCall, ParseBackendFaultItems};
};

Answer BackendServer::State::Serve(const std::string&, const Incoming& in,
                                   const BackendFault& fault) {
    Answer answer = Respond(*RouteOf(in.path), in, fault);
    answer.headers.emplace_back("X-RequestId", RandomHex(32));
    // The service's switch for clients that cannot read the bodies of error statuses.
    if (!fault.garbage &&
        EqualsIgnoringCase(FindHeader(in.headers, "X-ReportErrorAsSuccess").value_or(""), "true"))
        answer.status = 200;
    return answer;
}

// Faults act before the request is checked, as a failing service would; clientstatsnotallowed is
// the title setting turned off, so the request is checked as usual first.
Answer BackendServer::State::Respond(const Route& route, const Incoming& in,
                                     const BackendFault& fault) {
    if (fault.garbage) {
        Answer answer =
            MakeAnswer(fault.status != 0 ? fault.status : 200, "application/json", GarbageBytes());
        return answer;
    }
    if (fault.status != 0) return ErrorEnvelopeAnswer(StatusFaultError(fault.status));
    if (fault.throttledSeconds > 0)
        return ErrorEnvelopeAnswer(ThrottledError(fault.throttledSeconds));
    if (fault.notAuthenticated) return ErrorEnvelopeAnswer(NotAuthenticatedError());
    std::lock_guard guard(lock);
    return ServeCall(route, in, allowClientStatistics && !fault.clientStatsNotAllowed);
}

Answer BackendServer::State::ServeCall(const Route& route, const Incoming& in,
                                       bool allowStatistics) {
    if (!Serves(route.titleId)) return ErrorEnvelopeAnswer(InvalidTitleIdError());
    if (in.method != "POST")
        return ErrorEnvelopeAnswer(InvalidRequestError("Client API calls are POST requests", 405));
    if (!IsJsonContentType(in)) return ErrorEnvelopeAnswer(InvalidContentTypeError());
    if (!nlohmann::json::parse(in.body, nullptr, false).is_object())
        return ErrorEnvelopeAnswer(InvalidRequestError("The request body is not a JSON object"));

    BackendPlayer* player = nullptr;
    if (IsSessionCall(route.call)) {
        const auto ticket = FindHeader(in.headers, "X-Authorization").value_or("");
        player = ticket.empty() ? nullptr : store.ByTicket(ticket, route.titleId);
        if (!player) return ErrorEnvelopeAnswer(NotAuthenticatedError());
    }
    const CallContext call{route.titleId, in, player, allowStatistics};
    const std::string_view name = route.call;
    if (name == "LoginWithEmailAddress") return AnswerLogin(call, store);
    if (name == "RegisterPlayFabUser") return AnswerRegister(call, store);
    if (name == "SendAccountRecoveryEmail") return AnswerRecoveryEmail(call, store);
    if (name == "GetAccountInfo") return AnswerAccountInfo(call, store);
    if (name == "GetTitleNews") return AnswerTitleNews(call, store);
    if (name == "GetPlayerStatistics") return AnswerGetStatistics(call, store);
    if (name == "UpdatePlayerStatistics") return AnswerUpdateStatistics(call, store);
    return AnswerUpdateUserData(call, store);
}

BackendServer::BackendServer(Options options)
    : state_(std::make_unique<State>(std::move(options))) {}

// Stopping first wakes waiting requests while the state they use still exists.
BackendServer::~BackendServer() {
    Stop();
}

bool BackendServer::Start() {
    return state_->shell.Start(state_->options.port);
}

void BackendServer::Stop() {
    state_->shell.Stop();
}

int BackendServer::port() const {
    return state_->shell.port();
}

std::string BackendServer::baseUrl() const {
    // The braces stay in the result as literal text, for the caller to fill in a title id.
    return titleUrl("{TitleId}");
}

std::string BackendServer::titleUrl(std::string_view titleId) const {
    return "http://127.0.0.1:" + std::to_string(port()) + "/" + std::string(titleId);
}

std::string BackendServer::AddPlayer(const std::string& email, const std::string& password,
                                     const std::string& displayName) {
    std::lock_guard guard(state_->lock);
    if (BackendPlayer* existing = state_->store.ByEmail(email)) {
        existing->password = PasswordHash::Of(password);
        return existing->playFabId;
    }
    return state_->store.Add(email, password, {}, displayName).playFabId;
}

bool BackendServer::SetStatistic(const std::string& email, const std::string& name,
                                 std::int32_t value) {
    std::lock_guard guard(state_->lock);
    BackendPlayer* player = state_->store.ByEmail(email);
    if (!player) return false;
    // Creates the statistic when it is new. On an existing one only the value changes, with no
    // regard to allowClientStatistics, which concerns client calls.
    player->statistics[name].value = value;
    return true;
}

// Empty for an unknown player as well as for a statistic not yet set, so a stored 0 stays distinct
// from a missing one.
std::optional<std::int32_t> BackendServer::Statistic(const std::string& email,
                                                     const std::string& name) const {
    std::lock_guard guard(state_->lock);
    const BackendPlayer* player = state_->store.ByEmail(email);
    if (!player) return std::nullopt;
    const auto found = player->statistics.find(name);
    if (found == player->statistics.end()) return std::nullopt;
    return found->second.value;
}

// Like Statistic, gives nothing for either an unknown player or an unknown key.
std::optional<std::string> BackendServer::UserData(const std::string& email,
                                                   const std::string& key) const {
    std::lock_guard guard(state_->lock);
    const BackendPlayer* player = state_->store.ByEmail(email);
    if (!player) return std::nullopt;
    const auto found = player->data.find(key);
    if (found == player->data.end()) return std::nullopt;
    return found->second.value;
}

// Replaces the whole list; nothing is appended.
void BackendServer::SetNews(std::vector<BackendNewsItem> news) {
    std::lock_guard guard(state_->lock);
    state_->store.news = std::move(news);
}

std::vector<std::string> BackendServer::RecoveryMails() const {
    std::lock_guard guard(state_->lock);
    // Returns a copy made under the lock, so the caller can read it while requests go on.
    return state_->store.recoveryMails;
}

void BackendServer::SetAllowClientStatistics(bool allow) {
    std::lock_guard guard(state_->lock);
    // Read when a request reaches Serve, so it also applies to requests still in a delay or hold.
    state_->allowClientStatistics = allow;
}

void BackendServer::SetFault(const std::string& call, BackendFault fault) {
    state_->shell.faults().Set(call, std::move(fault));
}

void BackendServer::ClearFault(const std::string& call) {
    if (!call.empty()) state_->shell.faults().Clear(call);
}

void BackendServer::ClearFaults() {
    state_->shell.faults().Clear({});
}

int BackendServer::RequestCount(const std::string& call) const {
    return state_->shell.faults().RequestCount(call);
}

std::string BackendServer::LastRequestBody(const std::string& call) const {
    return state_->shell.faults().LastRequestBody(call);
}

std::vector<std::pair<std::string, std::string>> BackendServer::LastRequestHeaders(
    const std::string& call) const {
    return state_->shell.faults().LastRequestHeaders(call);
}

}  // namespace zarvo::services
