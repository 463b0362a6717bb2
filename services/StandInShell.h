// What every stand-in server runs in: the loopback host, the table of faults and arrivals, the
// fault switch over HTTP, and a fault's delay, hold and truncation around the service's own
// answer. A stand-in supplies only what it serves (StandInService).
//
// The switch, on the stand-in's own port:
//   POST /_faults/<target>    body: fault items   sets the target's fault (204; 400 if not one)
//   DELETE /_faults/<target>                      clears it (204)
//   DELETE /_faults                               clears every fault (204)
#pragma once

#include <string>
#include <string_view>

#include "services/Exchange.h"
#include "services/FaultTable.h"
#include "services/Faults.h"
#include "services/HttpHost.h"

namespace zarvo::services {

class StandInService {
  public:
    virtual ~StandInService() = default;
    // The endpoint or call a request is for; empty when nothing is served at its path.
    virtual std::string TargetOf(const Incoming& in) const = 0;
    // The answer to a request for no target.
    virtual Answer Unknown(const Incoming& in) const = 0;
    // The answer under the target's fault. The shell has waited out the fault's delay and hold
    // before, and truncates the answer after when the fault says so. Runs on the host's threads.
    virtual Answer Serve(const std::string& target, const Incoming& in, const Fault& fault) = 0;
};

class StandInShell {
  public:
    using KnownTarget = bool (*)(std::string_view target);
    using ParseItems = bool (*)(std::string_view target, std::string_view items, Fault& out);

    StandInShell(StandInService& service, KnownTarget known, ParseItems parse);
    ~StandInShell();  // stops and joins
    StandInShell(const StandInShell&) = delete;
    StandInShell& operator=(const StandInShell&) = delete;

    // Binds 127.0.0.1 (port 0 picks a free one) and serves on threads of its own.
    bool Start(int port);
    // Ends held and delayed requests (their connections close without a reply) and joins.
    void Stop();
    int port() const { return host_.port(); }

    FaultTable& faults() { return faults_; }
    const FaultTable& faults() const { return faults_; }

  private:
    Answer Handle(const Incoming& in);
    Answer HandleFaultSwitch(const Incoming& in);

    StandInService& service_;
    KnownTarget known_;
    ParseItems parse_;
    FaultTable faults_;
    HttpHost host_;  // last: its threads stop before the rest goes
};

}  // namespace zarvo::services
