#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "tests/unit/services/StandInFixture.h"

namespace zarvo::test {
namespace {

using Clock = std::chrono::steady_clock;
using services::Fault;

// Stopping must not wait out the 5 s read, write and keep-alive timeouts of a connection, nor a
// held request; this bound sits far below them and far above a normal stop.
constexpr auto kPromptStop = std::chrono::seconds(2);

// awaitsReply needs sendsRequest as well as a fault that lets the reply through; otherwise
// ReadReply would have nothing to read.
struct StopCase {
    const char* name;
    Fault fault;        // set on the chat endpoint before the request
    bool sendsRequest;  // false: the connection stays silent
    bool awaitsReply;   // true: the client reads the reply and keeps the connection open
};

class StandInStop : public StandInTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StandInStop, IsPromptWithConnectionsInFlight) {
    const auto& c = GetParam();
    server.SetFault("chat", c.fault);
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.connected());
    if (c.sendsRequest) {
        const auto body = ChatBody(AppPrompt("kites"));
        ASSERT_TRUE(connection.Send(
            "POST /v1/chat/completions HTTP/1.1\r\nHost: x\r\n"
            "Authorization: Bearer offline-key\r\nContent-Type: application/json\r\n"
            "Content-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body));
        // Waits up to 500 x 2 ms, about a second, and leaves as soon as the request is counted.
        for (int i = 0; i < 500 && server.RequestCount("chat") == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(server.RequestCount("chat"), 1);
    }
    // Taking the reply off the socket here also means that ReadToClose below can expect an empty
    // string in all four cases.
    if (c.awaitsReply) {
        ASSERT_TRUE(connection.ReadReply().starts_with("HTTP/1.1 200"));
    }

    const auto start = Clock::now();
    server.Stop();
    EXPECT_LT(Clock::now() - start, kPromptStop);
    EXPECT_EQ(connection.ReadToClose(), "") << "held requests end without a reply";
}

// The 60000 ms delay is thirty times the allowed stop time, so a Stop that slept through it could
// not pass.
INSTANTIATE_TEST_SUITE_P(StandIn, StandInStop,
                         ::testing::Values(StopCase{"HeldRequest", {.noReply = true}, true, false},
                                           StopCase{"LongDelay", {.delayMs = 60000}, true, false},
                                           StopCase{"IdleKeepAlive", {}, true, true},
                                           StopCase{"SilentConnection", {}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandInTest, HeldRequestFailsForTheClientWhenTheServerStops) {
    server.SetFault("image", Fault{.noReply = true});
    // Get blocks until the server replies or hangs up, so it needs its own thread. With a deferred
    // launch it would run only inside held.get(), after Stop, and the request count would stay 0.
    auto held = std::async(std::launch::async, [this] { return Get("/prompt/kites?nologo=true"); });
    for (int i = 0; i < 500 && server.RequestCount("image") == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(server.RequestCount("image"), 1);
    server.Stop();
    const auto reply = held.get();
    EXPECT_FALSE(reply.received);
}

TEST(StandInLifetime, DestructorStopsAHeldRequest) {
    auto server = std::make_unique<services::StandInServer>(services::StandInServer::Options{});
    ASSERT_TRUE(server->Start());
    server->SetFault("moderation", Fault{.noReply = true});
    RawConnection connection(server->port());
    const auto body = ModerationBody("kites");
    ASSERT_TRUE(connection.Send("POST /v1/moderations HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body));
    for (int i = 0; i < 500 && server->RequestCount("moderation") == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Destroys the server while the client's connection is still open, so the read below sees what
    // the destructor did to it.
    server.reset();
    EXPECT_EQ(connection.ReadToClose(), "");
}

// Start does not wait for the accept loop: a stop straight after it must still end the loop
// (the library ignores a stop that comes before its loop runs), and a request sent straight after
// it must still be served.
TEST(StandInLifetime, StopOrRequestStraightAfterTheStartIsNotLost) {
    for (int i = 0; i < 20; ++i) {
        auto stopped = std::async(std::launch::async, [] {
            services::StandInServer server(services::StandInServer::Options{});
            if (!server.Start()) return false;
            server.Stop();
            return true;
        });
        ASSERT_EQ(stopped.wait_for(kPromptStop), std::future_status::ready) << "run " << i;
        EXPECT_TRUE(stopped.get());
    }
    services::StandInServer server(services::StandInServer::Options{});
    ASSERT_TRUE(server.Start());
    RawConnection connection(server.port());
    const auto body = ModerationBody("kites");
    ASSERT_TRUE(
        connection.Send("POST /v1/moderations HTTP/1.1\r\nHost: x\r\n"
                        "Authorization: Bearer offline-key\r\n"
                        "Content-Type: application/json\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body));
    const std::string reply = connection.ReadReply();
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
}

TEST(StandInLifetime, SecondServerOnATakenPortFailsToStart) {
    services::StandInServer first(services::StandInServer::Options{});
    ASSERT_TRUE(first.Start());
    // The port is read after first has started, so second asks for one that is already in use.
    services::StandInServer second({.key = "offline-key", .port = first.port()});
    EXPECT_FALSE(second.Start());
    EXPECT_EQ(first.baseUrl(), "http://127.0.0.1:" + std::to_string(first.port()));
}

}  // namespace
}  // namespace zarvo::test
