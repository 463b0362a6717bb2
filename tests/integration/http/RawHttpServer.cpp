/*
 * Answers loopback connections with whatever bytes the test chooses, malformed replies included,
 * and keeps the last request exactly as received. One thread, started by the constructor, serves
 * one client after another: it reads the request, stores it, asks the responder for the reply,
 * sends it and closes. The destructor raises a stop flag that the loops check between short waits,
 * and joins the thread before it closes the listener. RefusingPort shares only the binding code.
 */
#include "tests/integration/http/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>

namespace zarvo::http::testing {
namespace {

constexpr auto kClientDeadline = std::chrono::seconds(5);

int BoundLoopbackSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below.
    addr.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::abort();
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

bool Readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

// Bytes the request still owes after its head, from its Content-Length (0 when absent).
std::size_t DeclaredLength(const std::string& head) {
    for (std::size_t at = head.find("\r\n"); at != std::string::npos;
         at = head.find("\r\n", at + 2)) {
        std::size_t colon = head.find(':', at + 2);
        std::size_t end = head.find("\r\n", at + 2);
        // A colon beyond `end` belongs to a later line, so this line has no header name and is
        // passed over.
        if (colon == std::string::npos || colon > end) continue;
        std::string name = head.substr(at + 2, colon - at - 2);
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "content-length") return std::strtoull(head.c_str() + colon + 1, nullptr, 10);
    }
    return 0;
}

}  // namespace

RawHttpServer::RawHttpServer(std::string reply)
    : RawHttpServer([reply = std::move(reply)](const std::string&) { return reply; }) {}

RawHttpServer::RawHttpServer(Responder responder) : responder_(std::move(responder)) {
    listener_ = BoundLoopbackSocket(port_);
    if (::listen(listener_, 64) != 0) std::abort();
    // Started last, because Serve uses the listener right away.
    thread_ = std::thread([this] { Serve(); });
}

RawHttpServer::~RawHttpServer() {
    stop_ = true;
    // The thread must be gone before the listener is closed, or it could poll a closed descriptor.
    thread_.join();
    ::close(listener_);
}

std::string RawHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string RawHttpServer::LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

void RawHttpServer::Serve() {
    while (!stop_) {
        // The short wait bounds how long the destructor may have to wait for an idle server.
        if (!Readable(listener_, 10)) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        Answer(client);
        ::close(client);
    }
}

void RawHttpServer::Answer(int client) {
    const auto deadline = std::chrono::steady_clock::now() + kClientDeadline;
    std::string received;
    std::size_t wanted = std::string::npos;  // known once the head is complete
    char buffer[16384];
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        // For "GET / HTTP/1.1\r\n\r\n" the blank line is found at 14, so `wanted` is 14 + 4 + 0 =
        // 18. The head is passed on with its last line end, so that a Content-Length in the final
        // line is still found.
        if (wanted == std::string::npos) {
            if (auto end = received.find("\r\n\r\n"); end != std::string::npos)
                wanted = end + 4 + DeclaredLength(received.substr(0, end + 2));
        }
        if (wanted != std::string::npos && received.size() >= wanted) break;
        if (!Readable(client, 10)) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        // A client that stops early is not an error here: what did arrive is stored and answered.
        if (n <= 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    {
        // Stored before the reply goes out, so a test that has its reply will find the request in
        // LastRequest.
        std::lock_guard lock(mutex_);
        lastRequest_ = received;
    }
    const std::string reply = responder_(received);
    for (std::size_t sent = 0; sent < reply.size();) {
        // An empty reply never gets here, so the client just sees the connection close.
        // MSG_NOSIGNAL turns a client that has gone into an error result, where SIGPIPE would end
        // the test process.
        const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(client, SHUT_RDWR);
}

RefusingPort::RefusingPort() {
    // Bound but never listening: the system refuses connections, and the port stays taken while
    // this object lives.
    socket_ = BoundLoopbackSocket(port_);
}
RefusingPort::~RefusingPort() {
    ::close(socket_);
}

}  // namespace zarvo::http::testing
