#include "platform/remote_config/RemoteConfiguration.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/http/WebClient.h"
#include "platform/remote_config/ConfigText.h"

namespace zarvo::remote_config {
namespace {

RemoteConfiguration* g_current = nullptr;

bool IsUrl(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

}  // namespace

RemoteConfiguration* RemoteConfiguration::Current() {
    return g_current;
}

RemoteConfiguration::RemoteConfiguration(engine::Engine& engine, std::string source)
    : engine_(engine), source_(std::move(source)) {
    g_current = this;
}

RemoteConfiguration::~RemoteConfiguration() {
    if (fetching_ && transfer_ != 0)
        if (auto* client = http::WebClient::Current()) client->transport().Abort(transfer_);
    if (g_current == this) g_current = nullptr;
}

int RemoteConfiguration::SubscribeFetchCompleted(Handler handler) {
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
    if (source_.empty()) {
        engine_.handOver().Post([this] {
            Finish({false, "none", "no remote configuration source is set"});
        });
        return;
    }
    if (IsUrl(source_)) {
        auto* client = http::WebClient::Current();
        if (!client) {
            engine_.handOver().Post([this] { Finish({false, "remote", "no web client"}); });
            return;
        }
        http::RequestSpec spec{"GET", source_, {{"Accept", "application/json"}}, ""};
        transfer_ = client->transport().Start(std::move(spec), [this](http::Reply reply) {
            transfer_ = 0;
            if (reply.outcome != http::Outcome::Success) {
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
    engine_.handOver().Post([this, error] { Finish({error.empty(), "file", error}); });
}

void RemoteConfiguration::Finish(FetchResponse response) {
    fetching_ = false;
    if (!response.success)
        engine::Log::Error("Remote configuration from '" + source_ + "' not loaded (" +
                           response.error + "); using defaults");
    auto handlers = handlers_;
    for (auto& [id, handler] : handlers) handler(response);
}

std::string RemoteConfiguration::GetString(const std::string& key, std::string fallback) const {
    auto it = values_.find(key);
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
    if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return fallback;
    return static_cast<int>(d);
}

double RemoteConfiguration::GetFloat(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<double>(it->second)) return fallback;
    return std::get<double>(it->second);
}

}  // namespace zarvo::remote_config
