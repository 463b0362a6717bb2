// Test-side clients of the stand-ins: an HTTP client for ordinary requests and a raw socket for
// what a client library hides (header order on the wire, short bodies, idle connections).
#pragma once

#include <string>
#include <string_view>

#include "services/Exchange.h"

namespace zarvo::test {

struct ClientReply {
    bool received = false;  // false when the transfer failed
    int status = 0;
    std::string body;
    std::string contentType;
    services::HeaderList headers;
    std::string error;  // the client's error when nothing usable arrived
};

ClientReply Send(int port, const std::string& method, const std::string& target,
                 const services::HeaderList& headers = {}, const std::string& body = {});

// A plain TCP connection to 127.0.0.1; reads give up after a few seconds.
class RawConnection {
  public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool Send(std::string_view bytes);
    // Everything until the server closes the connection.
    std::string ReadToClose();
    // One reply: its head and as much body as its Content-Length announces.
    std::string ReadReply();

  private:
    bool ReadMore(std::string& into);
    int fd_ = -1;
};

// The Content-Length a raw reply announces, or -1.
long AnnouncedLength(std::string_view reply);
// The bytes after the head of a raw reply.
std::string_view RawBody(std::string_view reply);

}  // namespace zarvo::test
