// The connectivity probe of this desktop: the system's network interfaces tell whether there is a
// connection at all; then a short HEAD request goes to each test site through the web client, and
// the first site to answer (any HTTP status) makes the network count as working. Results come
// from the web client's completions, in the frame loop's Transfers phase. Frame loop only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/connectivity/ConnectivityProbe.h"
#include "platform/http/RequestHandle.h"

namespace zarvo::http {
class WebClient;
}

namespace zarvo::connectivity {

// The addresses in a blank-separated list.
std::vector<std::string> ParseSites(const std::string& text);

class NetworkProbe : public ConnectivityProbe {
  public:
    // `hasConnection` stands for the system's answer (tests replace it). When every test site is
    // on this machine (the offline stand-in), the loopback interface is connection enough.
    NetworkProbe(http::WebClient& web, std::vector<std::string> sites, double timeoutSeconds,
                 std::function<bool()> hasConnection = HasSystemConnection);
    // Probes still under way end without a result.
    ~NetworkProbe() override;
    NetworkProbe(const NetworkProbe&) = delete;
    NetworkProbe& operator=(const NetworkProbe&) = delete;

    void StartProbe(ProbeDone done) override;

    std::size_t probesInFlight() const { return rounds_.size(); }
    const std::vector<std::string>& sites() const { return sites_; }

    static bool HasSystemConnection();

  private:
    struct Round {
        std::vector<http::RequestHandle> requests;
        std::size_t unanswered = 0;
        ProbeDone done;
    };
    void Answered(Round* round, bool siteAnswered);

    http::WebClient& web_;
    std::vector<std::string> sites_;
    double timeoutSeconds_;
    std::function<bool()> hasConnection_;
    bool sitesLocal_ = false;
    std::vector<std::unique_ptr<Round>> rounds_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // for answers handed to the loop
};

}  // namespace zarvo::connectivity
