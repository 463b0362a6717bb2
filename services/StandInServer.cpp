#include "services/StandInServer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

#include "services/ChatCompletion.h"
#include "services/ErrorReply.h"
#include "services/HttpHost.h"
#include "services/Moderation.h"
#include "services/Randomness.h"
#include "services/RemoteConfig.h"
#include "services/RequestChecks.h"
#include "services/TextToImage.h"

namespace zarvo::services {
namespace {

constexpr std::string_view kFaultSwitchPath = "/_faults";

struct EndpointLog {
    int count = 0;
    std::string body;
    HeaderList headers;
};

std::string EndpointOf(std::string_view path) {
    if (path == kModerationPath) return "moderation";
    if (path == kChatPath) return "chat";
    if (IsImagePath(path)) return "image";
    if (path == kRemoteConfigPath) return "remoteconfig";
    if (path == kConnectivityPath) return "connectivity";
    return {};
}

Answer NoContent() {
    return MakeAnswer(204, "", "");
}

Answer Dropped() {
    Answer answer;
    answer.delivery = Delivery::Dropped;
    return answer;
}

}  // namespace

struct StandInServer::State {
    explicit State(Options o) : options(std::move(o)) {}

    Answer Handle(const Incoming& in);
    Answer HandleFaultSwitch(const Incoming& in);
    Answer Serve(const std::string& endpoint, const Incoming& in, std::string_view mode) const;
    Fault Record(const std::string& endpoint, const Incoming& in);
    bool WaitOut(std::chrono::milliseconds delay);
    std::optional<Fault> HoldWhileNoReply(const std::string& endpoint);
    void SetFault(const std::string& endpoint, Fault fault);
    void ClearFaults(std::string_view endpoint);

    const Options options;
    mutable std::mutex lock;
    std::condition_variable changed;  // faults changed or the server is stopping
    std::map<std::string, Fault, std::less<>> faults;
    std::map<std::string, EndpointLog, std::less<>> logs;
    bool stopping = false;
    HttpHost host{[this](const Incoming& in) { return Handle(in); }};
};

Answer StandInServer::State::Handle(const Incoming& in) {
    if (in.path == kFaultSwitchPath || in.path.starts_with(std::string(kFaultSwitchPath) + "/")) {
        return HandleFaultSwitch(in);
    }
    const auto endpoint = EndpointOf(in.path);
    if (endpoint.empty()) return UnknownUrlAnswer(in);

    Fault fault = Record(endpoint, in);
    if (fault.delayMs > 0 && !WaitOut(std::chrono::milliseconds(fault.delayMs))) return Dropped();
    if (fault.noReply) {
        const auto current = HoldWhileNoReply(endpoint);
        if (!current) return Dropped();
        fault = *current;
    }

    Answer answer;
    if (fault.status != 0) {
        answer = StatusAnswer(fault.status);
    } else if (!fault.garbage) {
        answer = Serve(endpoint, in, fault.contentMode);
    }
    if (fault.garbage) {
        answer.body = GarbageBytes();
        answer.contentType = endpoint == "image" ? "image/jpeg" : "application/json";
    }
    if (fault.truncate) answer.delivery = Delivery::Truncated;
    return answer;
}

Answer StandInServer::State::Serve(const std::string& endpoint, const Incoming& in,
                                   std::string_view mode) const {
    if (endpoint == "moderation") return AnswerModeration(in, options.key, mode);
    if (endpoint == "chat") return AnswerChatCompletion(in, options.key, mode);
    if (endpoint == "connectivity") return NoContent();
    if (endpoint == "remoteconfig")
        return AnswerRemoteConfig(in,
                                  {options.key, !options.newsTitle.empty() || !options.news.empty(),
                                   options.newsTitle, options.news});
    return AnswerTextToImage(in);
}

// POST /_faults/<endpoint> with fault items as the body; DELETE /_faults[/<endpoint>] clears.
Answer StandInServer::State::HandleFaultSwitch(const Incoming& in) {
    if (in.path == kFaultSwitchPath) {
        if (auto refusal = CheckMethod(in, "DELETE")) return *refusal;
        ClearFaults({});
        return NoContent();
    }
    const auto endpoint = in.path.substr(kFaultSwitchPath.size() + 1);
    if (!IsEndpoint(endpoint)) {
        return ErrorAnswer(404, "No such endpoint: " + endpoint, "unknown_endpoint");
    }
    if (in.method == "DELETE") {
        ClearFaults(endpoint);
        return NoContent();
    }
    if (auto refusal = CheckMethod(in, "POST")) return *refusal;
    Fault fault;
    if (!ParseFaultItems(endpoint, in.body, fault)) {
        return ErrorAnswer(400, "Not a fault for " + endpoint + ": " + in.body, "invalid_fault");
    }
    SetFault(endpoint, std::move(fault));
    return NoContent();
}

Fault StandInServer::State::Record(const std::string& endpoint, const Incoming& in) {
    std::lock_guard guard(lock);
    auto& log = logs[endpoint];
    ++log.count;
    log.body = in.body;
    log.headers = in.headers;
    const auto fault = faults.find(endpoint);
    return fault == faults.end() ? Fault{} : fault->second;
}

// False when the server began stopping during the wait.
bool StandInServer::State::WaitOut(std::chrono::milliseconds delay) {
    std::unique_lock guard(lock);
    return !changed.wait_for(guard, delay, [this] { return stopping; });
}

// The endpoint's fault once it no longer withholds replies; nothing when the server stops first.
std::optional<Fault> StandInServer::State::HoldWhileNoReply(const std::string& endpoint) {
    std::unique_lock guard(lock);
    const auto holding = [&] {
        const auto fault = faults.find(endpoint);
        return fault != faults.end() && fault->second.noReply;
    };
    changed.wait(guard, [&] { return stopping || !holding(); });
    if (stopping) return std::nullopt;
    const auto fault = faults.find(endpoint);
    auto current = fault == faults.end() ? Fault{} : fault->second;
    current.delayMs = 0;  // the hold already made the request late
    return current;
}

void StandInServer::State::SetFault(const std::string& endpoint, Fault fault) {
    if (!IsEndpoint(endpoint)) return;
    {
        std::lock_guard guard(lock);
        faults[endpoint] = std::move(fault);
    }
    changed.notify_all();
}

// Every endpoint's fault when `endpoint` is empty.
void StandInServer::State::ClearFaults(std::string_view endpoint) {
    {
        std::lock_guard guard(lock);
        if (endpoint.empty()) {
            faults.clear();
        } else if (const auto fault = faults.find(endpoint); fault != faults.end()) {
            faults.erase(fault);
        }
    }
    changed.notify_all();
}

StandInServer::StandInServer(Options options)
    : state_(std::make_unique<State>(std::move(options))) {}

StandInServer::~StandInServer() {
    Stop();
}

bool StandInServer::Start() {
    return state_->host.Start(state_->options.port);
}

void StandInServer::Stop() {
    {
        std::lock_guard guard(state_->lock);
        state_->stopping = true;
    }
    state_->changed.notify_all();
    state_->host.Stop();
}

int StandInServer::port() const {
    return state_->host.port();
}

std::string StandInServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port());
}

void StandInServer::SetFault(const std::string& endpoint, Fault fault) {
    state_->SetFault(endpoint, std::move(fault));
}

void StandInServer::ClearFaults() {
    state_->ClearFaults({});
}

int StandInServer::RequestCount(const std::string& endpoint) const {
    std::lock_guard guard(state_->lock);
    const auto log = state_->logs.find(endpoint);
    return log == state_->logs.end() ? 0 : log->second.count;
}

std::string StandInServer::LastRequestBody(const std::string& endpoint) const {
    std::lock_guard guard(state_->lock);
    const auto log = state_->logs.find(endpoint);
    return log == state_->logs.end() ? std::string{} : log->second.body;
}

std::vector<std::pair<std::string, std::string>> StandInServer::LastRequestHeaders(
    const std::string& endpoint) const {
    std::lock_guard guard(state_->lock);
    const auto log = state_->logs.find(endpoint);
    return log == state_->logs.end() ? HeaderList{} : log->second.headers;
}

}  // namespace zarvo::services
