#include "platform/connectivity/NetworkProbe.h"

#include <algorithm>
#include <sstream>

#include "platform/connectivity/NetworkInterfaces.h"
#include "platform/engine/Engine.h"
#include "platform/http/WebRequest.h"

namespace zarvo::connectivity {

std::vector<std::string> ParseSites(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string site; in >> site;) out.push_back(site);
    return out;
}

bool NetworkProbe::HasSystemConnection() {
    return HasNetworkConnection();
}

NetworkProbe::NetworkProbe(engine::Engine& engine, std::vector<std::string> sites,
                           int timeoutSeconds, std::function<bool()> hasConnection)
    : engine_(engine),
      sites_(std::move(sites)),
      timeoutSeconds_(std::max(1, timeoutSeconds)),
      hasConnection_(std::move(hasConnection)) {
    sitesLocal_ = !sites_.empty() && std::all_of(sites_.begin(), sites_.end(), IsLoopbackUrl);
    hook_ = engine_.AddHook(engine::Phase::Transfers, [this] { Poll(); });
}

NetworkProbe::~NetworkProbe() {
    engine_.RemoveHook(hook_);
}

void NetworkProbe::StartProbe(ProbeDone done) {
    if (!sitesLocal_ && !(hasConnection_ && hasConnection_())) {
        if (done) done(kNoConnection);
        return;
    }
    auto round = std::make_unique<Round>();
    round->done = std::move(done);
    for (const std::string& site : sites_) {
        auto request = std::make_unique<http::WebRequest>("HEAD", site);
        request->SetTimeout(timeoutSeconds_);
        (void)request->SendWebRequest();  // polled below, not awaited
        round->requests.push_back(std::move(request));
    }
    rounds_.push_back(std::move(round));
}

void NetworkProbe::Poll() {
    if (rounds_.empty()) return;
    std::vector<std::pair<ProbeDone, int>> finished;
    std::erase_if(rounds_, [&](const std::unique_ptr<Round>& round) {
        bool allFailed = true, answered = false;
        for (const auto& r : round->requests) {
            if (!r->isDone()) {
                allFailed = false;
                continue;
            }
            // Any HTTP status is an answer from the site.
            if (r->result() == http::WebRequest::Result::Success || r->responseCode() > 0)
                answered = true;
        }
        if (!answered && !allFailed) return false;
        finished.emplace_back(std::move(round->done), answered ? kNetworkWorks : kSitesUnreachable);
        return true;  // the requests still under way are aborted with the round
    });
    for (auto& [done, result] : finished)
        if (done) done(result);
}

}  // namespace zarvo::connectivity
