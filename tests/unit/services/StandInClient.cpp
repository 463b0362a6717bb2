/*
 * Talks to a server on the loopback address in two ways. Send makes one whole request through
 * httplib and turns the outcome into a ClientReply. RawConnection writes bytes as given and
 * collects what comes back, using AnnouncedLength and RawBody to tell when a reply is complete.
 */
#include "tests/unit/services/StandInClient.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace zarvo::test {
namespace {

constexpr int kReadTimeoutMs = 5000;

}  // namespace

ClientReply Send(int port, const std::string& method, const std::string& target,
                 const services::HeaderList& headers, const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    client.set_url_encode(false);  // targets go out exactly as the test writes them
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(5, 0);
    httplib::Request request;
    request.method = method;
    request.path = target;
    // Headers are a multimap in httplib, so a name given twice is sent twice.
    for (const auto& [key, value] : headers) request.headers.emplace(key, value);
    request.body = body;
    const auto result = client.send(request);

    ClientReply reply;
    // Covers replies that broke off midway as well as failed connections; status and body then
    // keep their defaults.
    if (!result) {
        reply.error = httplib::to_string(result.error());
        return reply;
    }
    reply.received = true;
    reply.status = result->status;
    reply.body = result->body;
    reply.contentType = result->get_header_value("Content-Type");
    for (const auto& [key, value] : result->headers) reply.headers.emplace_back(key, value);
    return reply;
}

RawConnection::RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd_);
        // Marks the connection as failed, so connected() is false and the destructor does not
        // close the descriptor again.
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the test process. The loop is needed because send may take only part
        // of the bytes.
        const auto n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool RawConnection::ReadMore(std::string& into) {
    pollfd entry{fd_, POLLIN, 0};
    // The limit applies to each wait, not to the whole reply. Timeout, close and error all return
    // false, so callers keep what has arrived so far.
    if (::poll(&entry, 1, kReadTimeoutMs) <= 0) return false;
    std::array<char, 4096> buffer{};
    const auto n = ::recv(fd_, buffer.data(), buffer.size(), 0);
    if (n <= 0) return false;
    into.append(buffer.data(), static_cast<std::size_t>(n));
    return true;
}

std::string RawConnection::ReadToClose() {
    std::string out;
    while (ReadMore(out)) {
    }
    return out;
}

std::string RawConnection::ReadReply() {
    std::string out;
    while (out.find("\r\n\r\n") == std::string::npos && ReadMore(out)) {
    }
    const auto length = AnnouncedLength(out);
    // The first loop may already have read some of the body, and RawBody counts those bytes.
    // Without a length the value is -1 and no more is read.
    while (length >= 0 && RawBody(out).size() < static_cast<std::size_t>(length) && ReadMore(out)) {
    }
    return out;
}

long AnnouncedLength(std::string_view reply) {
    const auto head = reply.substr(0, reply.find("\r\n\r\n"));
    const auto at = head.find("Content-Length: ");
    if (at == std::string_view::npos) return -1;
    // 16 is the length of "Content-Length: ". The copy into a string gives strtol the terminating
    // null that a view lacks.
    return std::strtol(std::string(head.substr(at + 16)).c_str(), nullptr, 10);
}

std::string_view RawBody(std::string_view reply) {
    const auto end = reply.find("\r\n\r\n");
    return end == std::string_view::npos ? std::string_view{} : reply.substr(end + 4);
}

}  // namespace zarvo::test
