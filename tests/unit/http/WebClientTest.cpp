/*
 * Checks the promises of WebClient::Send about its completion and its handle. A scripted transport
 * holds the requests until the test answers them, and time moves only through Tick, so a reply and
 * a deadline can be placed in one frame exactly. The handle owns the request: letting go of it
 * aborts the transfer and the completion is not called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/http/WebClient.h"
#include "tests/support/ScriptedTransport.h"

namespace zarvo::http {
namespace {

struct WebClientSend : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    // Handed to the client below, which owns it from then on. The raw pointer is for scripting
    // replies and is dead once a test resets the client.
    test::ScriptedTransport* transport = new test::ScriptedTransport;
    std::unique_ptr<WebClient> client =
        std::make_unique<WebClient>(engine, std::unique_ptr<Transport>(transport));
    int completions = 0;
    std::optional<Reply> reply;

    // The returned handle must be kept, since dropping it aborts the request at once.
    RequestHandle Send(double timeout) {
        return client->Send({"GET", "https://svc/x", {}, ""}, timeout, [this](Reply r) {
            ++completions;
            reply = std::move(r);
        });
    }
    void Tick(double s) {
        clock.AdvanceSeconds(s);
        engine.Frame();
    }
};

TEST_F(WebClientSend, TheCompletionRunsOnceInAFrameAndAReplyInTheTimeOutsFrameWins) {
    RequestHandle handle = Send(5);
    EXPECT_EQ(completions, 0) << "never inside Send";
    EXPECT_TRUE(handle.pending());
    Tick(4.9);
    transport->Ok(*transport->Next(), "late but in time");
    Tick(0.1);  // the reply and the deadline fall in the same frame
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, Result::Success);
    EXPECT_EQ(reply->body, "late but in time");
    EXPECT_FALSE(handle.pending());
    EXPECT_EQ(transport->aborted(), 0);
    // Well past the 5 s deadline: the time-out must not complete the request a second time.
    Tick(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(WebClientSend, DroppingOrMovingOverAHandleAbortsWithoutTheCompletion) {
    {
        RequestHandle dropped = Send(kNoTimeout);
        EXPECT_EQ(client->active(), 1u);
    }
    EXPECT_EQ(client->active(), 0u);
    EXPECT_EQ(transport->aborted(), 1);

    RequestHandle first = Send(kNoTimeout);
    RequestHandle moved = std::move(first);
    EXPECT_FALSE(first.pending());
    EXPECT_TRUE(moved.pending());
    moved = Send(kNoTimeout);  // the request it held is aborted
    EXPECT_EQ(transport->aborted(), 2);
    EXPECT_EQ(client->active(), 1u);
    // Only the last request is still waiting. A completion from either aborted one would raise the
    // count above 1.
    for (auto* p : transport->Waiting()) transport->Ok(*p, "");
    Tick(0.1);
    EXPECT_EQ(completions, 1) << "only the request still held completes";
}

TEST_F(WebClientSend, AHandleThatOutlivesItsClientIsInert) {
    RequestHandle handle = Send(1);
    client.reset();
    EXPECT_FALSE(handle.pending());
    // The handle must notice that its client is gone and do nothing. The tick then passes the 1 s
    // time-out, which must not fire either.
    handle.Abort();
    Tick(2);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace zarvo::http
