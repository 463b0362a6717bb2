// A loopback server that answers each connection with bytes exactly as given, then closes it,
// and keeps what the client sent. For replies no real server would produce, for checking the
// request as it went over the wire, and for bursts of connections (its backlog takes 64 at once).
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zarvo::http::testing {

class RawHttpServer {
  public:
    // Makes the reply bytes from the raw request.
    using Responder = std::function<std::string(const std::string& request)>;

    explicit RawHttpServer(std::string reply);
    explicit RawHttpServer(Responder responder);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const;
    // The head and body of the last request received, byte for byte.
    std::string LastRequest() const;

  private:
    void Serve();
    void Answer(int client);

    Responder responder_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::string lastRequest_;
    std::thread thread_;
};

// A loopback port that refuses connections: bound, so no one else takes it, but not listening.
class RefusingPort {
  public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

  private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace zarvo::http::testing
