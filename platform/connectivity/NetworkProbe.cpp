/*
 * Runs connectivity probes as independent rounds. Starting one either reports a missing connection
 * at once or creates a round that sends a request to each site; completions then count the round
 * down until a site answers or none is left. The round owns its request handles, so removing it
 * also ends what is still under way.
 */
#include "platform/connectivity/NetworkProbe.h"

#include <algorithm>
#include <sstream>

#include "platform/connectivity/NetworkInterfaces.h"
#include "platform/engine/Engine.h"
#include "platform/http/WebClient.h"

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

NetworkProbe::NetworkProbe(http::WebClient& web, std::vector<std::string> sites,
                           double timeoutSeconds, std::function<bool()> hasConnection)
    : web_(web),
      sites_(std::move(sites)),
      timeoutSeconds_(timeoutSeconds > 0 ? timeoutSeconds : 3),
      hasConnection_(std::move(hasConnection)) {
    // all_of is true for an empty list, so the emptiness test keeps a probe without sites from
    // counting as local.
    sitesLocal_ = !sites_.empty() && std::all_of(sites_.begin(), sites_.end(), IsLoopbackUrl);
}

NetworkProbe::~NetworkProbe() = default;

void NetworkProbe::StartProbe(ProbeDone done) {
    // Local sites skip the system check entirely; an empty hasConnection function counts as no
    // connection.
    if (!sitesLocal_ && !(hasConnection_ && hasConnection_())) {
        if (done) done(kNoConnection);
        return;
    }
    // Held by pointer, so the address captured in the callbacks stays valid when rounds_ grows or
    // shifts.
    auto owned = std::make_unique<Round>();
    Round* round = owned.get();
    round->done = std::move(done);
    round->unanswered = sites_.size();
    rounds_.push_back(std::move(owned));
    if (sites_.empty()) {
        // No site to ask: none answers. The answer still comes from the frame loop, next frame.
        round->unanswered = 1;
        // A posted job is not tied to a request handle, so it checks alive_ before touching this
        // object or the round.
        web_.engine().handOver().Post([this, round, alive = std::weak_ptr<char>(alive_)] {
            if (alive.lock()) Answered(round, false);
        });
        return;
    }
    for (const std::string& site : sites_) {
        // Any HTTP status is an answer from the site.
        round->requests.push_back(
            web_.Send({"HEAD", site, {}, ""}, timeoutSeconds_, [this, round](http::Reply reply) {
                Answered(round, reply.result == http::Result::Success || reply.status > 0);
            }));
    }
}

// With two sites, a failure takes the count from 2 to 1 and returns; an answer from the second
// then reports kNetworkWorks, a second failure kSitesUnreachable. An answer from the first site
// reports straight away.
void NetworkProbe::Answered(Round* round, bool siteAnswered) {
    if (round->unanswered > 0) --round->unanswered;
    if (!siteAnswered && round->unanswered > 0) return;
    // Taken out first: the result may start the next probe, and the requests still under way
    // are aborted with the round.
    auto at = std::find_if(rounds_.begin(), rounds_.end(),
                           [round](const auto& r) { return r.get() == round; });
    if (at == rounds_.end()) return;
    std::unique_ptr<Round> finished = std::move(*at);
    rounds_.erase(at);
    // The callback is moved out before the reset destroys the round that held it.
    ProbeDone done = std::move(finished->done);
    finished.reset();
    if (done) done(siteAnswered ? kNetworkWorks : kSitesUnreachable);
}

}  // namespace zarvo::connectivity
