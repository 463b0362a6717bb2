#include "platform/remote_config/RemoteConfiguration.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/http/WebClient.h"
#include "platform/remote_config/ConfigText.h"

namespace zarvo::remote_config {
namespace {

bool IsUrl(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

}  // namespace

RemoteConfiguration::RemoteConfiguration(engine::Engine& engine, http::WebClient& web,
                                         std::string source)
    : engine_(engine), web_(web), source_(std::move(source)) {}

// A fetch in flight is aborted by its handle.
RemoteConfiguration::~RemoteConfiguration() {
    *alive_ = false;
}

int RemoteConfiguration::SubscribeFetchCompleted(Handler handler) {
    // Ids start at 1 and only grow, so an old id does not come to name a later handler.
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
}

void RemoteConfiguration::UnsubscribeFetchCompleted(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

std::string RemoteConfiguration::Load(const std::string& text) {
    auto values = ReadConfigText(text);
    if (!values) return values.error();
    values_ = std::move(*values);
    return "";
}

void RemoteConfiguration::FetchConfigs(const UserAttributes&, const AppAttributes&) {
    if (fetching_) return;  // one fetch at a time; its completion answers both callers
    fetching_ = true;
    if (source_.empty())
        return FinishLater({false, "none", "no remote configuration source is set"});
    if (IsUrl(source_)) {
        http::RequestSpec spec{"GET", source_, {{"Accept", "application/json"}}, ""};
        request_ = web_.Send(std::move(spec), kFetchTimeoutSeconds, [this](http::Reply reply) {
            if (reply.result != http::Result::Success) {
                Finish({false, "remote", reply.error.empty() ? "fetch failed" : reply.error});
                return;
            }
            const std::string error = Load(reply.body);
            Finish({error.empty(), "remote", error});
        });
        return;
    }
    std::ifstream in(source_, std::ios::binary);
    std::string error;
    if (!in) {
        error = "cannot read the file";
    } else {
        std::stringstream text;
        text << in.rdbuf();
        error = Load(text.str());
    }
    FinishLater({error.empty(), "file", error});
}

void RemoteConfiguration::FinishLater(FetchResponse response) {
    std::weak_ptr<bool> alive = alive_;
    engine_.handOver().Post([this, alive, response = std::move(response)] {
        if (auto live = alive.lock(); live && *live) Finish(response);
    });
}

void RemoteConfiguration::Finish(FetchResponse response) {
    fetching_ = false;
    // A failed fetch keeps what an earlier one loaded; the line says which of the two is used.
    if (!response.success)
        engine::Log::Error("Remote configuration from '" + source_ + "' not loaded (" +
                           response.error + "); " +
                           (values_.empty() ? "using defaults" : "using the values loaded before"));
    auto handlers = handlers_;
    for (auto& [id, handler] : handlers) handler(response);
}

std::string RemoteConfiguration::GetString(const std::string& key, std::string fallback) const {
    auto it = values_.find(key);
    // No conversion between kinds: a number stored under the key gives the fallback, not its text.
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

bool RemoteConfiguration::GetBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<bool>(it->second)) return fallback;
    return std::get<bool>(it->second);
}

int RemoteConfiguration::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<double>(it->second)) return fallback;
    const double d = std::get<double>(it->second);
    // Only whole numbers in the 32-bit range pass: 3.0 gives 3, 2.5 gives the fallback. The range
    // test must precede the cast, which is undefined for values an int cannot hold.
    if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return fallback;
    return static_cast<int>(d);
}

double RemoteConfiguration::GetFloat(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<double>(it->second)) return fallback;
    return std::get<double>(it->second);
}

}  // namespace zarvo::remote_config
