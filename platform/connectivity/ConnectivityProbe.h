// Whether the network works: 0 when one of the probe's test sites answered, 1 when the system has
// no network connection at all, 2 when it has one but none of the test sites answered.
#pragma once

#include <functional>

namespace zarvo::connectivity {

enum ProbeResult : int { kNetworkWorks = 0, kNoConnection = 1, kSitesUnreachable = 2 };

// Called once per probe, on the frame loop.
using ProbeDone = std::function<void(int result)>;

class ConnectivityProbe {
  public:
    virtual ~ConnectivityProbe() = default;
    // Without any connection `done` runs at once, before this returns; otherwise once the test
    // requests have answered or failed. Probes may overlap; each reports on its own.
    virtual void StartProbe(ProbeDone done) = 0;
};

}  // namespace zarvo::connectivity
