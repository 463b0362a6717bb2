// Inside the web module (see CurlModule.h): the Transport that moves bytes with libcurl's multi
// interface. All transfers share one multi handle and advance only inside Poll, which never waits
// for the network (one idle transfer costs a Poll about a microsecond). Completions may Start and
// Abort transfers, but must not destroy the transport that runs them.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/http/Transport.h"

namespace zarvo::http {

class CurlMulti final : public Transport {
  public:
    CurlMulti();
    // Ends every transfer still in flight without running its completion.
    ~CurlMulti() override;
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    TransferId Start(RequestSpec spec, Completion done) override;
    void Abort(TransferId id) override;
    void Poll() override;
    std::size_t InFlight() const override;
    bool Wait(std::chrono::milliseconds limit) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zarvo::http
