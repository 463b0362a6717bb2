// A loopback HTTP/1.1 server that hands every request, whatever its method or path, to one
// handler. It keeps the request headers in the order they arrived and stops within a fraction of
// a second even while connections sit idle or half-sent.
#pragma once

#include <functional>
#include <memory>

#include "services/Exchange.h"

namespace zarvo::services {

class HttpHost {
  public:
    using Handler = std::function<Answer(const Incoming&)>;

    explicit HttpHost(Handler handler);
    ~HttpHost();
    HttpHost(const HttpHost&) = delete;
    HttpHost& operator=(const HttpHost&) = delete;

    // Binds 127.0.0.1 (port 0 picks a free one) and serves on threads of its own.
    bool Start(int port);
    // Closes the listening socket and every connection, and joins all threads. Handlers that are
    // still running must return on their own; the host only waits for them.
    void Stop();
    int port() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zarvo::services
