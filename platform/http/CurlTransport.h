// The Transport the app uses: libcurl's, from the web module (see CurlModule.h). The module is
// loaded on a thread of its own at the first Poll with a transfer to make; transfers started before
// it is ready wait in order and go out at the first Poll after, so a frame never waits for the
// load. When the module cannot be loaded, every transfer ends as a connection error saying why.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/http/Transport.h"

namespace zarvo::http {

class CurlTransport final : public Transport {
  public:
    // `modulePath` empty: the module built beside the running program. A path without a folder
    // is refused, not searched for.
    explicit CurlTransport(std::string modulePath = {});
    // Waits for a load under way; ends every transfer still in flight without its completion.
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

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
