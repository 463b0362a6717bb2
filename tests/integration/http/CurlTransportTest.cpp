/*
 * Runs CurlTransport against real loopback servers and checks outcomes, uploads, header order,
 * limits, aborts and waiting. Most tests use the fixture's httplib server, which answers on its
 * own threads, while RawHttpServer serves where exact bytes or malformed replies matter. A
 * transfer is begun with Start and moves on as the test thread calls Poll, which is also where its
 * completion runs. The "/gate" route holds requests until OpenGate, so a test can act while
 * transfers are known to be in progress.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/CurlTransport.h"
#include "tests/integration/http/RawHttpServer.h"

namespace zarvo::http {
namespace {

using namespace std::chrono_literals;
using testing::RawHttpServer;
using testing::RefusingPort;

// Bounds the polling waits and the gate route's hold, so a lost reply fails a test instead of
// hanging it.
constexpr auto kPatience = 5s;

// Polls the transport until `done` holds or the patience runs out; true when it held.
bool PollUntil(Transport& transport, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        transport.Poll();
        std::this_thread::sleep_for(1ms);
    }
    // Asked once more, because the last Poll may have met the condition just as the time ran out.
    return done();
}

// Waits, without polling any transport, for something the server side does.
bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    return done();
}

RequestSpec Get(std::string url) {
    return {"GET", std::move(url), {}, {}};
}

// What the echo routes saw of the last request.
struct Seen {
    std::string method;
    std::string body;
    // Empty when the request had no such header at all, which is different from a header with an
    // empty value.
    std::optional<std::string> contentType;
};

// Route handlers run on the server's threads, so what they share with the tests is either guarded
// by `mutex_` or atomic. Completions write to plain locals without a lock, because they run on the
// test thread, inside its own Poll.
class CurlTransportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One request per connection: a kept-alive connection holds a server worker until it
        // times out, which would stall the server's stop.
        server_.set_keep_alive_max_count(1);
        // httplib calls the logger after it has written the response, so `answered_` counts
        // replies already sent, not just requests handled.
        server_.set_logger(
            [this](const httplib::Request&, const httplib::Response&) { ++answered_; });
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Get(R"(/number/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.matches[1].str(), "text/plain");
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1].str());
            // HTTP allows no body with a 204, so none is set.
            if (res.status != 204) res.set_content("body of " + req.matches[1].str(), "text/plain");
        });
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            // Replaced as a whole, so the Content-Type of an earlier request cannot linger.
            seen_ = {req.method, req.body, std::nullopt};
            if (req.has_header("Content-Type"))
                seen_.contentType = req.get_header_value("Content-Type");
            res.set_content(req.body, "application/octet-stream");
        };
        server_.Post("/echo", echo);
        server_.Put("/echo", echo);
        server_.Get("/gate", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Counted before the wait, so a test can see that the server holds the request while
            // it is still unanswered.
            ++arrivedAtGate_;
            // Waiting lets go of the mutex, so several requests can stand at the gate together and
            // ArrivedAtGate can still read the count. The predicate also lets a request straight
            // through once the gate is open.
            gateChanged_.wait_for(lock, kPatience, [this] { return gateOpen_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
                    // Each chunk is 1 MiB, so the 65th takes the body past a limit of 64 MiB.
                    static const std::string chunk(std::size_t{1} << 20, 'x');
                    return sink.write(chunk.data(), chunk.size());  // until the client goes
                });
        });

        // Bound on this thread, so `port_` is settled before the server thread starts.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        serverThread_ = std::thread([this] { server_.listen_after_bind(); });
        // Without this wait a very short test could reach TearDown's stop() before the server was
        // listening.
        ASSERT_TRUE(WaitFor([this] { return server_.is_running(); }));
    }

    void TearDown() override {
        // Comes first, because handlers still held at the gate would otherwise keep the join below
        // waiting until their time ran out.
        OpenGate();
        server_.stop();
        // There is no thread to join when SetUp gave up at the bind.
        if (serverThread_.joinable()) serverThread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Runs one request to its end.
    Reply Fetch(RequestSpec spec) {
        std::optional<Reply> reply;
        transport_.Start(std::move(spec), [&](Reply r) { reply = std::move(r); });
        EXPECT_TRUE(PollUntil(transport_, [&] { return reply.has_value(); }));
        EXPECT_EQ(transport_.InFlight(), 0u);
        // With no reply the expectation above has already failed; an empty Reply then spares the
        // caller from reading an empty optional.
        return reply.value_or(Reply{});
    }

    Seen LastSeen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    int ArrivedAtGate() {
        std::lock_guard lock(mutex_);
        return arrivedAtGate_;
    }
    void OpenGate() {
        {
            // The flag changes under the mutex, so a handler cannot test it, miss the change and
            // then sleep through the notification. The gate stays open for the rest of the test.
            std::lock_guard lock(mutex_);
            gateOpen_ = true;
        }
        gateChanged_.notify_all();
    }

    httplib::Server server_;
    std::thread serverThread_;
    int port_ = 0;
    std::atomic<int> answered_{0};
    std::mutex mutex_;
    Seen seen_;
    int arrivedAtGate_ = 0;
    bool gateOpen_ = false;
    std::condition_variable gateChanged_;
    // Made anew for each test, so each one starts with nothing in flight.
    CurlTransport transport_;
};

TEST_F(CurlTransportTest, StatusDecidesOutcomeAndBodyIsKept) {
    struct Case {
        long status;
        Result result;
        std::string body;
        std::string error;
    };
    // A 4xx or 5xx still hands its body on, as the server's explanation may be in it. The row for
    // 418 expects an error that ends at the number, without the reason phrase the other failures
    // have.
    const Case cases[] = {
        {200, Result::Success, "body of 200", ""},
        {204, Result::Success, "", ""},
        {401, Result::ProtocolError, "body of 401", "HTTP/1.1 401 Unauthorized"},
        {429, Result::ProtocolError, "body of 429", "HTTP/1.1 429 Too Many Requests"},
        {500, Result::ProtocolError, "body of 500", "HTTP/1.1 500 Internal Server Error"},
        {418, Result::ProtocolError, "body of 418", "HTTP/1.1 418"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const Reply reply = Fetch(Get(Url("/status/" + std::to_string(c.status))));
        EXPECT_EQ(reply.result, c.result);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body);
        EXPECT_EQ(reply.error, c.error);
    }
}

TEST_F(CurlTransportTest, UploadsArriveByteForByte) {
    struct Case {
        std::string name;
        std::string method;
        std::string body;
        std::optional<std::string> contentType;
    };
    std::string large(2 << 20, '\0');
    // The values repeat every 251 bytes, and 251 is a prime that divides no power of two. A 16 KiB
    // block lost or sent twice would shift the pattern by 69 places and show up. For i = 9 the
    // value is 279 % 251 = 28.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 31 % 251);
    // The explicit length of 7 keeps both zero bytes of the binary row; without it the string
    // would end after "a".
    const Case cases[] = {
        {"binary", "POST", std::string("a\0b\xff\r\n\0", 7), std::nullopt},
        {"empty", "POST", "", std::nullopt},
        {"large with type", "POST", large, "application/json"},
        {"other method", "PUT", "put body", "text/plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RequestSpec spec{c.method, Url("/echo"), {}, c.body};
        if (c.contentType) spec.headers.emplace_back("Content-Type", *c.contentType);
        const Reply reply = Fetch(spec);
        EXPECT_EQ(reply.result, Result::Success) << reply.error;
        const Seen seen = LastSeen();
        EXPECT_EQ(seen.method, c.method);
        // Compared inside EXPECT_TRUE, so a mismatch prints two sizes and not 2 MiB of bytes.
        EXPECT_TRUE(seen.body == c.body)
            << "sent " << c.body.size() << " bytes, server got " << seen.body.size();
        // Rows without a type expect the header to be absent: curl adds a form type to a POST of
        // its own accord unless told not to.
        EXPECT_EQ(seen.contentType, c.contentType);
        EXPECT_TRUE(reply.body == c.body);
    }
}

TEST_F(CurlTransportTest, RequestGoesOutWithHeadersInGivenOrder) {
    // The raw server keeps the request as it was sent. httplib stores headers in a map by name,
    // where the order between different names is lost.
    RawHttpServer raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    // Over 1 MiB, where curl would otherwise ask for a 100-continue first.
    const std::string body((3 << 20) / 2, 'b');
    const RequestSpec spec{"POST",
                           raw.Url("/upload"),
                           {{"X-Zeta", "last letter"},
                            {"Authorization", "Bearer secret"},
                            {"X-Empty", ""},
                            {"Accept-Language", "de"}},
                           body};
    const Reply reply = Fetch(spec);
    EXPECT_EQ(reply.result, Result::Success) << reply.error;
    EXPECT_EQ(reply.body, "ok");

    const std::string request = raw.LastRequest();
    const auto headEnd = request.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos);
    // Keeps the line end of the last header, so each header can be searched for as a whole line
    // between two "\r\n".
    const std::string head = request.substr(0, headEnd + 2);
    EXPECT_TRUE(head.starts_with("POST /upload HTTP/1.1\r\n")) << head;
    const auto zeta = head.find("\r\nX-Zeta: last letter\r\n");
    const auto auth = head.find("\r\nAuthorization: Bearer secret\r\n");
    // curl reads a header given as "X-Empty:" as an order to leave it out, so an empty one arrives
    // only if the transport hands it over in curl's special form.
    const auto empty = head.find("\r\nX-Empty:\r\n");
    const auto language = head.find("\r\nAccept-Language: de\r\n");
    ASSERT_NE(zeta, std::string::npos) << head;
    ASSERT_NE(auth, std::string::npos) << head;
    ASSERT_NE(empty, std::string::npos) << head;
    ASSERT_NE(language, std::string::npos) << head;
    // The positions in the head stand for the order: each header must start before the next one in
    // the given list.
    EXPECT_LT(zeta, auth);
    EXPECT_LT(auth, empty);
    EXPECT_LT(empty, language);
    // No 100-continue round trip, no invented form type, compressed replies welcome.
    EXPECT_EQ(head.find("Expect:"), std::string::npos) << head;
    EXPECT_EQ(head.find("Content-Type:"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nAccept-Encoding: "), std::string::npos) << head;
    EXPECT_TRUE(request.substr(headEnd + 4) == body)
        << "body of " << request.size() - headEnd - 4 << " bytes arrived";
}

TEST_F(CurlTransportTest, BrokenRepliesAreReportedByWhetherAStatusArrived) {
    struct Case {
        std::string name;
        std::string reply;
        Result result;
        long status;
        std::string errorStart;
    };
    // The first two rows break after the status line and so keep status 200; the last server
    // closes without sending a byte, which leaves the status at 0.
    const Case cases[] = {
        {"body shorter than announced", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a part",
         Result::DataProcessingError, 200, "Data processing error, see Download Handler error: "},
        {"body not in its announced encoding",
         "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 8\r\n\r\nnot gzip",
         Result::DataProcessingError, 200, "Data processing error, see Download Handler error: "},
        {"connection closed without a reply", "", Result::ConnectionError, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawHttpServer raw(c.reply);
        const Reply reply = Fetch(Get(raw.Url("/")));
        EXPECT_EQ(reply.result, c.result) << reply.error;
        EXPECT_EQ(reply.status, c.status);
        EXPECT_TRUE(reply.error.starts_with(c.errorStart)) << reply.error;
        // Something must follow the expected start. For the closed connection that start is empty,
        // so there this line is what demands an error text at all.
        EXPECT_GT(reply.error.size(), c.errorStart.size()) << "curl's detail is missing";
        EXPECT_EQ(reply.body, "");
    }
}

TEST_F(CurlTransportTest, AReplyThatNeverEndsFailsAtTheSizeLimit) {
    // The limit has to be reached within the patience of Fetch; a transport without one would fail
    // there instead.
    const Reply reply = Fetch(Get(Url("/endless")));
    EXPECT_EQ(reply.result, Result::DataProcessingError);
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.error.ends_with(": the reply is larger than 64 MiB")) << reply.error;
    // What was gathered before the limit is dropped, not handed on as if it were the reply.
    EXPECT_EQ(reply.body, "");
}

TEST_F(CurlTransportTest, RefusedConnectionIsAConnectionError) {
    // Has to live until the fetch is over, because it keeps the port from being taken by a
    // listener.
    RefusingPort refusing;
    const Reply reply =
        Fetch(Get("http://127.0.0.1:" + std::to_string(refusing.port()) + "/anything"));
    EXPECT_EQ(reply.result, Result::ConnectionError);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.error, "Cannot connect to destination host");
}

TEST_F(CurlTransportTest, FollowsRedirectsUpToALimit) {
    const Reply followed = Fetch(Get(Url("/redirect")));
    EXPECT_EQ(followed.result, Result::Success) << followed.error;
    EXPECT_EQ(followed.body, "hello");

    const Reply looping = Fetch(Get(Url("/loop")));
    // Leaves the kind of failure open; what counts is that the loop ends with an error text within
    // the patience of Fetch.
    EXPECT_NE(looping.result, Result::Success);
    EXPECT_FALSE(looping.error.empty());
}

TEST_F(CurlTransportTest, AbortedTransferNeverCompletes) {
    bool abortedCompleted = false;
    std::optional<Reply> other;
    const TransferId aborted =
        transport_.Start(Get(Url("/gate")), [&](Reply) { abortedCompleted = true; });
    transport_.Start(Get(Url("/gate")), [&](Reply r) { other = std::move(r); });
    // Both requests must have reached the server, so that the abort hits a transfer in progress
    // and not one that has yet to connect.
    ASSERT_TRUE(PollUntil(transport_, [&] { return ArrivedAtGate() == 2; }));
    EXPECT_EQ(transport_.InFlight(), 2u);

    transport_.Abort(aborted);
    EXPECT_EQ(transport_.InFlight(), 1u);
    transport_.Abort(aborted);  // a second time, and unknown ids, change nothing
    transport_.Abort(12345);
    EXPECT_EQ(transport_.InFlight(), 1u);

    OpenGate();
    ASSERT_TRUE(PollUntil(transport_, [&] { return other.has_value(); }));
    EXPECT_EQ(other->body, "late");
    // The other reply came through after the gate opened, so there were polls in which the aborted
    // one could have completed too.
    EXPECT_FALSE(abortedCompleted);
    EXPECT_EQ(transport_.InFlight(), 0u);
}

// A host with nothing else to do sleeps on the transfers: not at all with none in flight, and
// only until the reply's bytes come, not for the whole limit.
TEST_F(CurlTransportTest, WaitSleepsOnlyUntilATransferHasBytes) {
    const auto idleStart = std::chrono::steady_clock::now();
    // Asks for three seconds but must return false at once: with nothing in flight there is
    // nothing to wake it.
    EXPECT_FALSE(transport_.Wait(std::chrono::milliseconds(3000)));
    EXPECT_LT(std::chrono::steady_clock::now() - idleStart, 1s);

    std::optional<Reply> reply;
    transport_.Start(Get(Url("/gate")), [&](Reply r) { reply = std::move(r); });
    ASSERT_TRUE(PollUntil(transport_, [&] { return ArrivedAtGate() == 1; }));
    // The gate is opened from a second thread because this one is meant to be asleep in Wait by
    // then.
    std::thread opener([this] {
        std::this_thread::sleep_for(50ms);
        OpenGate();
    });
    const auto waitStart = std::chrono::steady_clock::now();
    bool waited = false;
    // Bytes may come in more than one piece; each wakes the wait.
    while (!reply && std::chrono::steady_clock::now() - waitStart < kPatience) {
        // Wait stands on the left of the `||` on purpose. The other way round, the first true
        // would skip every later call and turn the loop into a busy spin.
        waited = transport_.Wait(std::chrono::milliseconds(3000)) || waited;
        transport_.Poll();
    }
    const auto took = std::chrono::steady_clock::now() - waitStart;
    // Joined before the first ASSERT, since a failed one returns from the test and destroying a
    // joinable thread ends the process.
    opener.join();
    EXPECT_TRUE(waited);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->body, "late");
    EXPECT_LT(took, 2s);  // woken by the reply, well before a single full wait
    EXPECT_FALSE(transport_.Wait(std::chrono::milliseconds(3000)));
}

TEST_F(CurlTransportTest, DestroyingTheTransportDropsTransfersInFlight) {
    // Declared outside the block, so a completion called from the destructor would still have a
    // valid flag to set.
    bool completed = false;
    {
        CurlTransport doomed;
        doomed.Start(Get(Url("/gate")), [&](Reply) { completed = true; });
        doomed.Start(Get(Url("/gate")), [&](Reply) { completed = true; });
        // Makes sure that both transfers are really under way when the block ends and `doomed` is
        // destroyed; the gate is still shut, so neither can have finished.
        ASSERT_TRUE(PollUntil(doomed, [&] { return ArrivedAtGate() == 2; }));
    }
    EXPECT_FALSE(completed);
}

TEST_F(CurlTransportTest, CompletionMayStartAnotherTransfer) {
    std::vector<std::string> bodies;
    transport_.Start(Get(Url("/number/1")), [&](Reply first) {
        bodies.push_back(first.body);
        // A transfer has left the count by the time its completion runs, so a caller may take zero
        // to mean that nothing else is out.
        EXPECT_EQ(transport_.InFlight(), 0u);
        transport_.Start(Get(Url("/number/2")),
                         [&](Reply second) { bodies.push_back(second.body); });
        EXPECT_EQ(transport_.InFlight(), 1u);
    });
    ASSERT_TRUE(PollUntil(transport_, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(transport_.InFlight(), 0u);
}

TEST_F(CurlTransportTest, CompletionMayAbortASiblingThatFinishedInTheSamePoll) {
    // Both replies are on the wire before the transport reads either, so one Poll collects both
    // and the first completion aborts a transfer that has already finished.
    int completions = 0;
    // Completions run from Poll, so both ids are filled in before either completion looks up its
    // sibling; `1 - i` turns 0 into 1 and 1 into 0.
    TransferId ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        ids[i] = transport_.Start(Get(Url("/gate")), [&, i](Reply) {
            ++completions;
            transport_.Abort(ids[1 - i]);
        });
    }
    ASSERT_TRUE(PollUntil(transport_, [&] { return ArrivedAtGate() == 2; }));
    OpenGate();
    // WaitFor and not PollUntil: polling here could collect one reply before the other had been
    // sent, and the case under test would not arise.
    ASSERT_TRUE(WaitFor([&] { return answered_ == 2; }));
    ASSERT_TRUE(PollUntil(transport_, [&] { return transport_.InFlight() == 0; }));
    // Whichever finishes first wins, so the test asks for one completion without saying whose.
    EXPECT_EQ(completions, 1);
    // Nothing is left to arrive later.
    for (int i = 0; i < 20; ++i) transport_.Poll();
    EXPECT_EQ(completions, 1);
}

TEST_F(CurlTransportTest, ManyConcurrentTransfersEachGetTheirOwnReply) {
    // The raw server: its backlog takes the whole burst of connections at once.
    RawHttpServer numbers([](const std::string& request) {
        // For "GET /17 HTTP/1.1" the search finds " /" at 3, so `from` is 5 and the text up to the
        // next space is "17".
        const auto from = request.find(" /") + 2;
        const std::string number = request.substr(from, request.find(' ', from) - from);
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(number.size()) +
               "\r\nConnection: close\r\n\r\n" + number;
    });
    constexpr int kCount = 50;
    // Sized before the first Start, because the completions hold a reference to the vector and
    // write to their own index.
    std::vector<std::optional<Reply>> replies(kCount);
    for (int i = 0; i < kCount; ++i) {
        transport_.Start(Get(numbers.Url("/" + std::to_string(i))),
                         [&replies, i](Reply r) { replies[i] = std::move(r); });
    }
    // No transfer may complete inside Start, so the full count is still there after the loop.
    EXPECT_EQ(transport_.InFlight(), static_cast<std::size_t>(kCount));
    int done = 0;
    ASSERT_TRUE(PollUntil(transport_,
                          [&] {
                              // Counted afresh on each call, as PollUntil asks many times; `done`
                              // lives outside the lambda so that the failure message can print the
                              // last count.
                              done = 0;
                              for (const auto& r : replies) done += r.has_value();
                              return done == kCount;
                          }))
        << done << " of " << kCount << " completed";
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(replies[i]->result, Result::Success) << i << ": " << replies[i]->error;
        EXPECT_EQ(replies[i]->body, std::to_string(i));
    }
    EXPECT_EQ(transport_.InFlight(), 0u);
}

// The fixture's transport has not loaded its module yet: these transfers wait for it, and each
// completion must still reach the caller of its own transfer.
TEST_F(CurlTransportTest, TransfersStartedBeforeTheModuleLoadsEachGetTheirOwnReply) {
    std::vector<std::optional<Reply>> replies(4);
    std::vector<TransferId> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(transport_.Start(Get(Url("/number/" + std::to_string(i))),
                                       [&replies, i](Reply r) { replies[i] = std::move(r); }));
    EXPECT_EQ(transport_.InFlight(), 4u);
    // Takes one out of the middle while all four still wait. If completions were matched by
    // position, replies 2 and 3 would now land in the wrong places.
    transport_.Abort(ids[1]);
    EXPECT_EQ(transport_.InFlight(), 3u);
    ASSERT_TRUE(PollUntil(transport_, [&] { return replies[0] && replies[2] && replies[3]; }));
    // The body repeats the number in the URL, so a reply delivered to another transfer's caller
    // would show.
    for (int i : {0, 2, 3}) {
        EXPECT_EQ(replies[i]->result, Result::Success) << replies[i]->error;
        EXPECT_EQ(replies[i]->body, std::to_string(i));
    }
    EXPECT_FALSE(replies[1]);
    EXPECT_EQ(transport_.InFlight(), 0u);
}

TEST(CurlTransportModule, WithoutItEveryTransferEndsAsAConnectionErrorSayingWhy) {
    // The error must name the path as it was given, for one with a folder and for a bare file name
    // alike.
    for (const std::string path : {"/nowhere/zarvo_http_curl.so", "zarvo_http_curl.so"}) {
        CurlTransport transport(path);
        std::vector<Reply> replies;
        std::optional<Reply> late;
        transport.Start(Get("http://127.0.0.1:9/"), [&](Reply r) {
            replies.push_back(std::move(r));
            // Started from a completion: ends in a later Poll, as any transfer would.
            transport.Start(Get("http://127.0.0.1:9/"), [&](Reply l) { late = std::move(l); });
        });
        transport.Start(Get("http://127.0.0.1:9/"), [&](Reply r) { replies.push_back(r); });
        ASSERT_TRUE(PollUntil(transport, [&] { return replies.size() == 2; })) << path;
        // PollUntil checks after each Poll, so no further Poll has run since the second reply
        // came.
        EXPECT_FALSE(late) << "delivered in the Poll that started it";
        ASSERT_TRUE(PollUntil(transport, [&] { return late.has_value(); })) << path;
        EXPECT_EQ(transport.InFlight(), 0u);
        // Puts the transfer started from a completion through the same checks as the first two.
        replies.push_back(*late);
        for (const Reply& reply : replies) {
            EXPECT_EQ(reply.result, Result::ConnectionError);
            EXPECT_EQ(reply.status, 0);
            EXPECT_TRUE(
                reply.error.starts_with("the web module " + path + " could not be loaded ("))
                << reply.error;
        }
    }
}

}  // namespace
}  // namespace zarvo::http
