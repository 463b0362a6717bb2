// The loopback stand-ins of the language-model service (moderation, chat completion) and the
// text-to-image service, on one port of 127.0.0.1. They speak the real services' protocols and
// can be told to misbehave per endpoint; see Faults.h and README.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/DeckShape.h"
#include "services/Faults.h"

namespace zarvo::services {

// The connectivity test site: any method, 204 with no body.
inline constexpr std::string_view kConnectivityPath = "/generate_204";

class StandInServer {
  public:
    struct Options {
        std::string key = "offline-key";  // the bearer key the language-model endpoints expect
        int port = 0;                     // 0 picks a free port
        // The news item the remote configuration announces; none when both are empty.
        std::string newsTitle{};
        std::string news{};
        DeckShape deck{};  // how many slides, and what size of picture, the deck gets
    };

    explicit StandInServer(Options options);
    ~StandInServer();  // stops and joins
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // Binds 127.0.0.1 and serves on threads of its own; false when the port cannot be had.
    bool Start();
    // Ends held and delayed requests (their connections close without a reply) and joins.
    void Stop();
    int port() const;
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"

    // Thread-safe; takes effect from the next request. Unknown endpoints are ignored.
    void SetFault(const std::string& endpoint, Fault fault);
    void ClearFaults();

    // What arrived at an endpoint: every request to its path counts, refused ones too.
    int RequestCount(const std::string& endpoint) const;
    std::string LastRequestBody(const std::string& endpoint) const;
    std::vector<std::pair<std::string, std::string>> LastRequestHeaders(
        const std::string& endpoint) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace zarvo::services
