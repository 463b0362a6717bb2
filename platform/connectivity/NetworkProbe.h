// The connectivity probe of this desktop: the system's network interfaces tell whether there is a
// connection at all; then a short HEAD request goes to each test site through the web client, and
// the first site to answer (any HTTP status) makes the network count as working. The requests
// are polled in the frame loop's transfer phase, right after the web client's. Frame loop only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/connectivity/ConnectivityProbe.h"

namespace zarvo::engine {
class Engine;
}
namespace zarvo::http {
class WebRequest;
}

namespace zarvo::connectivity {

// The addresses in a blank-separated list.
std::vector<std::string> ParseSites(const std::string& text);

class NetworkProbe : public ConnectivityProbe {
  public:
    // `hasConnection` stands for the system's answer (tests replace it). When every test site is
    // on this machine (the offline stand-in), the loopback interface is connection enough.
    NetworkProbe(engine::Engine& engine, std::vector<std::string> sites, int timeoutSeconds,
                 std::function<bool()> hasConnection = HasSystemConnection);
    ~NetworkProbe() override;
    NetworkProbe(const NetworkProbe&) = delete;
    NetworkProbe& operator=(const NetworkProbe&) = delete;

    void StartProbe(ProbeDone done) override;

    std::size_t probesInFlight() const { return rounds_.size(); }
    const std::vector<std::string>& sites() const { return sites_; }

    static bool HasSystemConnection();

  private:
    struct Round {
        std::vector<std::unique_ptr<http::WebRequest>> requests;
        ProbeDone done;
    };
    void Poll();

    engine::Engine& engine_;
    std::vector<std::string> sites_;
    int timeoutSeconds_;
    std::function<bool()> hasConnection_;
    bool sitesLocal_ = false;
    std::vector<std::unique_ptr<Round>> rounds_;
    int hook_ = 0;
};

}  // namespace zarvo::connectivity
