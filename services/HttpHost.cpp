#include "services/HttpHost.h"

#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "services/TextCase.h"

namespace zarvo::services {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kSliceMs = 20;  // how often a waiting connection looks at the stop flag
constexpr auto kReadTimeout = std::chrono::seconds(5);
constexpr auto kWriteTimeout = std::chrono::seconds(5);
constexpr auto kKeepAlive = std::chrono::seconds(5);
constexpr int kRequestsPerConnection = 100;
// Hanging requests (delay, no reply) each hold a worker; enough for a test's worth of them.
constexpr std::size_t kWorkers = 32;
constexpr std::size_t kBodyLimit = 16 * 1024 * 1024;
constexpr std::size_t kHeadLimit = 64 * 1024;

// Waits for `events` in short slices so that a stop is noticed quickly. True when the socket is
// ready, also on hang-up or error: the next read or write then reports what happened.
bool WaitFor(int sock, short events, Clock::duration timeout, const std::atomic<bool>& stopping) {
    const auto deadline = Clock::now() + timeout;
    while (!stopping.load()) {
        pollfd entry{sock, events, 0};
        const int rc = ::poll(&entry, 1, kSliceMs);
        if (rc > 0) return true;
        if (rc < 0 && errno != EINTR) return false;
        if (Clock::now() >= deadline) return false;
    }
    return false;
}

void SocketAddress(int sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? ::getpeername(sock, raw, &length) : ::getsockname(sock, raw, &length)) != 0) return;
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (::getnameinfo(raw, length, host.data(), host.size(), service.data(), service.size(),
                      NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(service.data());
    }
}

// Header lines of a request head, in order; the request line is skipped.
HeaderList ParseHead(std::string_view head) {
    HeaderList headers;
    bool first = true;
    while (!head.empty()) {
        const auto end = head.find("\r\n");
        const auto line = head.substr(0, end);
        head = end == std::string_view::npos ? std::string_view{} : head.substr(end + 2);
        if (first) {
            first = false;
            continue;
        }
        if (line.empty()) break;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        headers.emplace_back(std::string(line.substr(0, colon)),
                             std::string(TrimSpaces(line.substr(colon + 1))));
    }
    return headers;
}

// One accepted connection as the library's stream. Reads are buffered; every byte handed to the
// library before the end of a request head is kept so that the head can be read back as sent.
class Connection final : public httplib::Stream {
  public:
    Connection(int sock, const std::atomic<bool>& stopping) : sock_(sock), stopping_(stopping) {}

    bool is_readable() const override {
        return pos_ < filled_ || WaitFor(sock_, POLLIN, kReadTimeout, stopping_);
    }
    bool is_writable() const override {
        return !dropped_ && WaitFor(sock_, POLLOUT, kWriteTimeout, stopping_);
    }

    ssize_t read(char* ptr, size_t size) override {
        if (pos_ == filled_) {
            if (!WaitFor(sock_, POLLIN, kReadTimeout, stopping_)) return -1;
            ssize_t n = 0;
            do {
                n = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            pos_ = 0;
            filled_ = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min(size, filled_ - pos_);
        std::memcpy(ptr, buffer_.data() + pos_, n);
        pos_ += n;
        Capture(ptr, n);
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        std::size_t sent = 0;
        while (sent < size) {
            if (dropped_ || !WaitFor(sock_, POLLOUT, kWriteTimeout, stopping_)) return -1;
            const ssize_t n = ::send(sock_, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR) continue;
                return -1;
            }
            sent += static_cast<std::size_t>(n);
        }
        return static_cast<ssize_t>(sent);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        SocketAddress(sock_, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        SocketAddress(sock_, false, ip, port);
    }
    socket_t socket() const override { return sock_; }

    bool AwaitRequest(Clock::duration timeout) const {
        return pos_ < filled_ || WaitFor(sock_, POLLIN, timeout, stopping_);
    }
    void BeginRequest() {
        head_.clear();
        headDone_ = false;
    }
    const std::string& head() const { return head_; }
    // Makes every further write fail, so the library closes the connection without a reply.
    void Drop() { dropped_ = true; }
    bool dropped() const { return dropped_; }

  private:
    void Capture(const char* data, std::size_t n) {
        if (headDone_) return;
        const std::size_t from = head_.size() < 3 ? 0 : head_.size() - 3;
        head_.append(data, n);
        const auto end = head_.find("\r\n\r\n", from);
        if (end != std::string::npos) {
            head_.resize(end + 4);
            headDone_ = true;
        } else if (head_.size() > kHeadLimit) {
            headDone_ = true;
        }
    }

    int sock_;
    const std::atomic<bool>& stopping_;
    std::array<char, 4096> buffer_{};
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
    std::string head_;
    bool headDone_ = false;
    bool dropped_ = false;
};

// The server's workers, started as connections need them (up to `most`) and kept for later ones.
// The library's own pool starts them all with the server, which was most of a stand-in's start.
class GrowingPool final : public httplib::TaskQueue {
  public:
    explicit GrowingPool(std::size_t most) : most_(most) {}
    ~GrowingPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(fn));
        // Each waiting job needs a worker of its own, as in a pool started whole.
        if (jobs_.size() > idle_ && threads_.size() < most_)
            threads_.emplace_back([this] { Work(); });
        else
            wake_.notify_one();
    }

    // Runs the jobs already queued, then ends the workers; enqueue is not called after it.
    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_)
            if (t.joinable()) t.join();
    }

  private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
            --idle_;
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    const std::size_t most_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;  // workers waiting for a job
    bool stopping_ = false;
};

// The connection whose request the current thread is serving.
thread_local Connection* tCurrent = nullptr;

class LoopbackServer final : public httplib::Server {
  public:
    explicit LoopbackServer(const std::atomic<bool>& stopping) : stopping_(stopping) {}

  private:
    // Replaces the library's per-connection loop: its keep-alive wait ignores a stop for seconds
    // and its header map forgets the order headers came in.
    bool process_and_close_socket(socket_t sock) override {
        // A reply's head and body go out in two writes; without this, Nagle's algorithm holds the
        // body back until the client's delayed acknowledgement, some 40 ms a reply.
        const int on = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        bool ok = false;
        {
            Connection connection(sock, stopping_);
            tCurrent = &connection;
            for (int served = 0; served < kRequestsPerConnection; ++served) {
                if (!connection.AwaitRequest(served == 0 ? kReadTimeout : kKeepAlive)) break;
                connection.BeginRequest();
                bool closed = false;
                ok = process_request(connection, served + 1 == kRequestsPerConnection, closed,
                                     nullptr);
                if (!ok || closed || connection.dropped()) break;
            }
            tCurrent = nullptr;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    const std::atomic<bool>& stopping_;
};

}  // namespace

struct HttpHost::Impl {
    explicit Impl(Handler h) : handler(std::move(h)) {}

    void Serve(const httplib::Request& req, httplib::Response& res) const;

    Handler handler;
    std::atomic<bool> stopping{false};
    std::atomic<bool> listenEnded{false};
    LoopbackServer server{stopping};
    std::thread thread;
    int port = 0;
    bool started = false;
};

void HttpHost::Impl::Serve(const httplib::Request& req, httplib::Response& res) const {
    Incoming in;
    in.method = req.method;
    in.target = req.target;
    in.path = req.path;
    in.body = req.body;
    for (const auto& [key, value] : req.params) in.query.emplace_back(key, value);
    if (tCurrent != nullptr) in.headers = ParseHead(tCurrent->head());

    Answer answer;
    try {
        answer = handler(in);
    } catch (const std::exception&) {
        answer = MakeAnswer(500, "text/plain", "internal error");
    }

    if (answer.delivery == Delivery::Dropped) {
        if (tCurrent != nullptr) tCurrent->Drop();
        res.status = 500;
        return;
    }
    res.status = answer.status;
    for (const auto& [key, value] : answer.headers) res.set_header(key, value);
    if (answer.delivery == Delivery::Truncated) {
        auto body = std::make_shared<std::string>(std::move(answer.body));
        res.set_content_provider(body->size(), answer.contentType,
                                 [body](size_t, size_t, httplib::DataSink& sink) {
                                     const std::size_t half = body->size() / 2;
                                     if (half > 0) sink.write(body->data(), half);
                                     return false;  // ends the reply short of its announced length
                                 });
    } else if (!answer.body.empty() || !answer.contentType.empty()) {
        res.set_content(answer.body, answer.contentType);
    }
}

HttpHost::HttpHost(Handler handler) : impl_(std::make_unique<Impl>(std::move(handler))) {}

HttpHost::~HttpHost() {
    Stop();
}

bool HttpHost::Start(int port) {
    if (impl_->started || port < 0 || port > 65535) return false;
    auto& server = impl_->server;
    server.new_task_queue = [] { return new GrowingPool(kWorkers); };
    // The library's default also sets SO_REUSEPORT, which would let a second server share the
    // port with a running one instead of failing to start.
    server.set_socket_options([](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server.set_payload_max_length(kBodyLimit);
    // Only for the Keep-Alive header the library writes; the connection loop here enforces them.
    server.set_keep_alive_max_count(kRequestsPerConnection);
    server.set_keep_alive_timeout(
        std::chrono::duration_cast<std::chrono::seconds>(kKeepAlive).count());
    const httplib::Server::Handler serve = [impl = impl_.get()](const httplib::Request& req,
                                                                httplib::Response& res) {
        impl->Serve(req, res);
    };
    // Every method and path reaches the handler, which does its own routing and refusals.
    // "[\\s\\S]*", not ".*": a decoded path may hold a line break, which '.' does not match.
    const char* any = "[\\s\\S]*";
    server.Get(any, serve).Post(any, serve).Put(any, serve).Patch(any, serve);
    server.Delete(any, serve).Options(any, serve);

    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return false;
    impl_->started = true;
    impl_->port = bound;
    impl_->thread = std::thread([impl = impl_.get()] {
        impl->server.listen_after_bind();
        impl->listenEnded = true;
    });
    // The socket listens already: connections queue until the accept loop takes them, so the
    // caller need not wait for the loop (a start that waited cost a millisecond a server).
    return true;
}

void HttpHost::Stop() {
    impl_->stopping = true;
    // A stop issued before the accept loop runs would be lost (the library stops only a running
    // loop), so let it start first; by the time a server is stopped it has almost always begun.
    if (impl_->thread.joinable())
        while (!impl_->server.is_running() && !impl_->listenEnded) std::this_thread::yield();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int HttpHost::port() const {
    return impl_->port;
}

}  // namespace zarvo::services
