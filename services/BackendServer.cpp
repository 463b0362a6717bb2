#include "services/BackendServer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "services/BackendCalls.h"
#include "services/BackendErrors.h"
#include "services/HttpHost.h"
#include "services/Randomness.h"
#include "services/TextCase.h"

namespace zarvo::services {
namespace {

constexpr std::string_view kFaultSwitchPath = "/_faults";
constexpr std::string_view kClientSegment = "/Client/";

struct CallLog {
    int count = 0;
    std::string body;
    HeaderList headers;
};

struct Route {
    std::string titleId;
    std::string call;
};

// "/<TitleId>/Client/<Call>"
std::optional<Route> RouteOf(std::string_view path) {
    if (!path.starts_with('/')) return std::nullopt;
    path.remove_prefix(1);
    const auto slash = path.find('/');
    if (slash == 0 || slash == std::string_view::npos) return std::nullopt;
    const auto rest = path.substr(slash);
    if (!rest.starts_with(kClientSegment)) return std::nullopt;
    const auto call = rest.substr(kClientSegment.size());
    if (call.empty() || call.find('/') != std::string_view::npos) return std::nullopt;
    return Route{std::string(path.substr(0, slash)), std::string(call)};
}

Answer Dropped() {
    Answer answer;
    answer.delivery = Delivery::Dropped;
    return answer;
}

Answer PlainAnswer(int status, std::string text) {
    return MakeAnswer(status, "text/plain", std::move(text));
}

bool IsJsonContentType(const Incoming& in) {
    const std::string value = FindHeader(in.headers, "Content-Type").value_or("");
    const std::string_view view = value;
    return EqualsIgnoringCase(TrimSpaces(view.substr(0, view.find(';'))), "application/json");
}

}  // namespace

struct BackendServer::State {
    explicit State(Options o)
        : options(std::move(o)), allowClientStatistics(options.allowClientStatistics) {}

    Answer Handle(const Incoming& in);
    Answer HandleFaultSwitch(const Incoming& in);
    Answer Respond(const Route& route, const Incoming& in, const BackendFault& fault);
    Answer Serve(const Route& route, const Incoming& in, bool allowStatistics);
    BackendFault Record(const std::string& call, const Incoming& in);
    bool WaitOut(std::chrono::milliseconds delay);
    std::optional<BackendFault> HoldWhileNoReply(const std::string& call);
    void SetFault(const std::string& call, BackendFault fault);
    void ClearFaults(std::string_view call);
    bool Serves(std::string_view titleId) const {
        return options.titleIds.empty() ||
               std::find(options.titleIds.begin(), options.titleIds.end(), titleId) !=
                   options.titleIds.end();
    }

    const Options options;
    mutable std::mutex lock;          // everything below
    std::condition_variable changed;  // faults changed or the server is stopping
    BackendStore store;
    bool allowClientStatistics;
    std::map<std::string, BackendFault, std::less<>> faults;
    std::map<std::string, CallLog, std::less<>> logs;
    bool stopping = false;
    HttpHost host{[this](const Incoming& in) { return Handle(in); }};
};

Answer BackendServer::State::Handle(const Incoming& in) {
    if (in.path == kFaultSwitchPath || in.path.starts_with(std::string(kFaultSwitchPath) + "/"))
        return HandleFaultSwitch(in);
    const auto route = RouteOf(in.path);
    if (!route || !IsBackendCall(route->call))
        return ErrorEnvelopeAnswer(UnknownEndpointError(in.path));

    BackendFault fault = Record(route->call, in);
    if (fault.delayMs > 0 && !WaitOut(std::chrono::milliseconds(fault.delayMs))) return Dropped();
    if (fault.noReply) {
        const auto current = HoldWhileNoReply(route->call);
        if (!current) return Dropped();
        fault = *current;
    }

    Answer answer = Respond(*route, in, fault);
    answer.headers.emplace_back("X-RequestId", RandomHex(32));
    // The service's switch for clients that cannot read the bodies of error statuses.
    if (!fault.garbage &&
        EqualsIgnoringCase(FindHeader(in.headers, "X-ReportErrorAsSuccess").value_or(""), "true"))
        answer.status = 200;
    if (fault.truncate) answer.delivery = Delivery::Truncated;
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
    return Serve(route, in, allowClientStatistics && !fault.clientStatsNotAllowed);
}

Answer BackendServer::State::Serve(const Route& route, const Incoming& in, bool allowStatistics) {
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

// POST /_faults/<Call> with fault items as the body; DELETE /_faults[/<Call>] clears.
Answer BackendServer::State::HandleFaultSwitch(const Incoming& in) {
    if (in.path == kFaultSwitchPath) {
        if (in.method != "DELETE") return PlainAnswer(405, "DELETE clears every fault");
        ClearFaults({});
        return MakeAnswer(204, "", "");
    }
    const auto call = in.path.substr(kFaultSwitchPath.size() + 1);
    if (!IsBackendCall(call)) return PlainAnswer(404, "No such call: " + call);
    if (in.method == "DELETE") {
        ClearFaults(call);
        return MakeAnswer(204, "", "");
    }
    if (in.method != "POST") return PlainAnswer(405, "POST sets a fault, DELETE clears it");
    BackendFault fault;
    if (!ParseBackendFaultItems(call, in.body, fault))
        return PlainAnswer(400, "Not a fault for " + call + ": " + in.body);
    SetFault(call, fault);
    return MakeAnswer(204, "", "");
}

BackendFault BackendServer::State::Record(const std::string& call, const Incoming& in) {
    std::lock_guard guard(lock);
    auto& log = logs[call];
    ++log.count;
    log.body = in.body;
    log.headers = in.headers;
    const auto fault = faults.find(call);
    return fault == faults.end() ? BackendFault{} : fault->second;
}

// False when the server began stopping during the wait.
bool BackendServer::State::WaitOut(std::chrono::milliseconds delay) {
    std::unique_lock guard(lock);
    return !changed.wait_for(guard, delay, [this] { return stopping; });
}

// The call's fault once it no longer withholds replies; nothing when the server stops first.
std::optional<BackendFault> BackendServer::State::HoldWhileNoReply(const std::string& call) {
    std::unique_lock guard(lock);
    const auto holding = [&] {
        const auto fault = faults.find(call);
        return fault != faults.end() && fault->second.noReply;
    };
    changed.wait(guard, [&] { return stopping || !holding(); });
    if (stopping) return std::nullopt;
    const auto fault = faults.find(call);
    auto current = fault == faults.end() ? BackendFault{} : fault->second;
    current.delayMs = 0;  // the hold already made the request late
    return current;
}

void BackendServer::State::SetFault(const std::string& call, BackendFault fault) {
    if (!IsBackendCall(call)) return;
    {
        std::lock_guard guard(lock);
        faults[call] = fault;
    }
    changed.notify_all();
}

// Every call's fault when `call` is empty.
void BackendServer::State::ClearFaults(std::string_view call) {
    {
        std::lock_guard guard(lock);
        if (call.empty()) {
            faults.clear();
        } else if (const auto fault = faults.find(call); fault != faults.end()) {
            faults.erase(fault);
        }
    }
    changed.notify_all();
}

BackendServer::BackendServer(Options options)
    : state_(std::make_unique<State>(std::move(options))) {}

BackendServer::~BackendServer() {
    Stop();
}

bool BackendServer::Start() {
    return state_->host.Start(state_->options.port);
}

void BackendServer::Stop() {
    {
        std::lock_guard guard(state_->lock);
        state_->stopping = true;
    }
    state_->changed.notify_all();
    state_->host.Stop();
}

int BackendServer::port() const {
    return state_->host.port();
}

std::string BackendServer::baseUrl() const {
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
    player->statistics[name].value = value;
    return true;
}

std::optional<std::int32_t> BackendServer::Statistic(const std::string& email,
                                                     const std::string& name) const {
    std::lock_guard guard(state_->lock);
    const BackendPlayer* player = state_->store.ByEmail(email);
    if (!player) return std::nullopt;
    const auto found = player->statistics.find(name);
    if (found == player->statistics.end()) return std::nullopt;
    return found->second.value;
}

std::optional<std::string> BackendServer::UserData(const std::string& email,
                                                   const std::string& key) const {
    std::lock_guard guard(state_->lock);
    const BackendPlayer* player = state_->store.ByEmail(email);
    if (!player) return std::nullopt;
    const auto found = player->data.find(key);
    if (found == player->data.end()) return std::nullopt;
    return found->second.value;
}

void BackendServer::SetNews(std::vector<BackendNewsItem> news) {
    std::lock_guard guard(state_->lock);
    state_->store.news = std::move(news);
}

std::vector<std::string> BackendServer::RecoveryMails() const {
    std::lock_guard guard(state_->lock);
    return state_->store.recoveryMails;
}

void BackendServer::SetAllowClientStatistics(bool allow) {
    std::lock_guard guard(state_->lock);
    state_->allowClientStatistics = allow;
}

void BackendServer::SetFault(const std::string& call, BackendFault fault) {
    state_->SetFault(call, fault);
}

void BackendServer::ClearFault(const std::string& call) {
    if (!call.empty()) state_->ClearFaults(call);
}

void BackendServer::ClearFaults() {
    state_->ClearFaults({});
}

int BackendServer::RequestCount(const std::string& call) const {
    std::lock_guard guard(state_->lock);
    const auto log = state_->logs.find(call);
    return log == state_->logs.end() ? 0 : log->second.count;
}

std::string BackendServer::LastRequestBody(const std::string& call) const {
    std::lock_guard guard(state_->lock);
    const auto log = state_->logs.find(call);
    return log == state_->logs.end() ? std::string{} : log->second.body;
}

std::vector<std::pair<std::string, std::string>> BackendServer::LastRequestHeaders(
    const std::string& call) const {
    std::lock_guard guard(state_->lock);
    const auto log = state_->logs.find(call);
    return log == state_->logs.end() ? HeaderList{} : log->second.headers;
}

}  // namespace zarvo::services
