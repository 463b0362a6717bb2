#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "services/Faults.h"
#include "tests/unit/services/StandInFixture.h"

namespace zarvo::test {
namespace {

using nlohmann::json;
using services::Fault;

// For an invalid spec the last two fields are ignored, because the test then compares with its own
// starting values.
struct SpecCase {
    const char* spec;
    bool valid;
    const char* endpoint;
    Fault fault;
};

class StandInFaultSpec : public ::testing::TestWithParam<SpecCase> {};

TEST_P(StandInFaultSpec, ParsesOrRejectsWithoutSideEffects) {
    std::string endpoint = "untouched";
    // The odd starting values reveal partial writes. "chat=status:500," has a good first part, yet
    // must leave both outputs alone. After a valid spec the leftover 1 must be gone:
    // "image=delay:1500" gives a fault with the default status.
    Fault fault{.status = 1};
    ASSERT_EQ(services::ParseFaultSpec(GetParam().spec, endpoint, fault), GetParam().valid);
    if (GetParam().valid) {
        EXPECT_EQ(endpoint, GetParam().endpoint);
        EXPECT_EQ(fault, GetParam().fault);
    } else {
        EXPECT_EQ(endpoint, "untouched");
        EXPECT_EQ(fault, Fault{.status = 1});
    }
}

// Spaces around names and parts are accepted, and parts combine with commas. Refused are unknown
// endpoints and kinds, a status of 99, a negative delay, a missing or needless value and a
// trailing comma. Modes belong to an endpoint: "nullresult" is valid for moderation but not for
// chat.
INSTANTIATE_TEST_SUITE_P(
    StandIn, StandInFaultSpec,
    ::testing::Values(
        SpecCase{"chat=status:429", true, "chat", {.status = 429}},
        SpecCase{"image=delay:1500", true, "image", {.delayMs = 1500}},
        SpecCase{"image=noreply", true, "image", {.noReply = true}},
        SpecCase{"chat=truncate", true, "chat", {.truncate = true}},
        SpecCase{"moderation=garbage", true, "moderation", {.garbage = true}},
        SpecCase{"chat=mode:fenced", true, "chat", {.contentMode = "fenced"}},
        SpecCase{"moderation=mode:nullresult", true, "moderation", {.contentMode = "nullresult"}},
        SpecCase{"image=status:500,delay:100", true, "image", {.status = 500, .delayMs = 100}},
        SpecCase{" chat = status:503 , truncate ", true, "chat", {.status = 503, .truncate = true}},
        SpecCase{"chat", false, "", {}}, SpecCase{"chat=", false, "", {}},
        SpecCase{"video=status:500", false, "", {}}, SpecCase{"chat=status:99", false, "", {}},
        SpecCase{"chat=status:5xx", false, "", {}}, SpecCase{"chat=delay:-5", false, "", {}},
        SpecCase{"chat=delay", false, "", {}}, SpecCase{"chat=truncate:yes", false, "", {}},
        SpecCase{"chat=status:500,", false, "", {}},
        SpecCase{"chat=mode:nullresult", false, "", {}},
        SpecCase{"image=mode:fenced", false, "", {}}, SpecCase{"chat=explode", false, "", {}}));

struct KindCase {
    const char* name;
    const char* endpoint;
    Fault fault;
};

class StandInFaultKinds : public StandInTest, public ::testing::WithParamInterface<KindCase> {
  public:
    // One request to the endpoint under test, as the app makes it.
    ClientReply Request() {
        const std::string endpoint = GetParam().endpoint;
        if (endpoint == "chat") return Chat("kites");
        if (endpoint == "moderation") return Moderate("kites");
        return Get("/prompt/kites?nologo=true");
    }
};

// Images need only start with the two bytes FF D8 that open a JPEG, and other endpoints need only
// parse as JSON. That is enough to tell a normal reply from garbage.
bool LooksRight(const std::string& endpoint, const std::string& body) {
    if (endpoint == "image") return body.size() > 2 && body[0] == '\xFF' && body[1] == '\xD8';
    return !json::parse(body, nullptr, false).is_discarded();
}

TEST_P(StandInFaultKinds, MisbehaveAsTold) {
    const auto& c = GetParam();
    server.SetFault(c.endpoint, c.fault);
    const auto reply = Request();
    // The server must have counted the request even when the client could make nothing of the
    // reply.
    EXPECT_EQ(server.RequestCount(c.endpoint), 1);
    // Has to come first: the client reports a short body as a failed transfer, so there is no
    // reply for the later branches to look at.
    if (c.fault.truncate) {
        EXPECT_FALSE(reply.received) << "a short body is a failed transfer: " << reply.status;
        return;
    }
    ASSERT_TRUE(reply.received) << reply.error;
    if (c.fault.garbage) {
        EXPECT_EQ(reply.status, 200);
        EXPECT_FALSE(reply.body.empty());
        EXPECT_FALSE(LooksRight(c.endpoint, reply.body));
    } else if (c.fault.status != 0) {
        EXPECT_EQ(reply.status, c.fault.status);
        const auto error = json::parse(reply.body)["error"];
        // Only 429 and 500 have their wording checked. A 503 needs just the matching status and an
        // error object in JSON.
        if (c.fault.status == 429) {
            EXPECT_TRUE(error["message"].get<std::string>().starts_with("Rate limit reached"))
                << error;
            EXPECT_EQ(error["code"], "rate_limit_exceeded");
        } else if (c.fault.status == 500) {
            EXPECT_TRUE(error["message"].get<std::string>().starts_with(
                "The server had an error while processing your request."))
                << error;
        }
    } else {
        // Reached by the case that only delays, whose reply must otherwise be normal.
        EXPECT_EQ(reply.status, 200);
        EXPECT_TRUE(LooksRight(c.endpoint, reply.body));
    }

    // The same request again must now succeed, which shows that the fault leaves nothing behind.
    server.ClearFaults();
    const auto healthy = Request();
    EXPECT_EQ(healthy.status, 200);
    EXPECT_TRUE(LooksRight(c.endpoint, healthy.body));
}

// Crosses three endpoints with six faults, giving 18 cases. The delays are kept to 50 ms or less
// so the suite stays quick.
std::vector<KindCase> AllKinds() {
    std::vector<KindCase> cases;
    for (const char* endpoint : {"moderation", "chat", "image"}) {
        cases.push_back({"RateLimited", endpoint, {.status = 429}});
        cases.push_back({"ServerError", endpoint, {.status = 500}});
        cases.push_back({"Delayed", endpoint, {.delayMs = 50}});
        cases.push_back({"Truncated", endpoint, {.truncate = true}});
        cases.push_back({"Garbage", endpoint, {.garbage = true}});
        cases.push_back({"DelayedError", endpoint, {.status = 503, .delayMs = 20}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StandIn, StandInFaultKinds, ::testing::ValuesIn(AllKinds()),
                         [](const auto& info) {
                             // Endpoint and fault name together make the name unique, as in
                             // "chatRateLimited".
                             return std::string(info.param.endpoint) + info.param.name;
                         });

using StandInFaults = StandInTest;

// Uses the raw connection because the ordinary client would report only a failure, not how many
// bytes came.
TEST_F(StandInFaults, TruncatedReplyAnnouncesItsFullLengthAndSendsHalf) {
    server.SetFault("moderation", Fault{.truncate = true});
    RawConnection connection(server.port());
    const auto body = ModerationBody("kites");
    ASSERT_TRUE(connection.Send(
        "POST /v1/moderations HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer offline-key\r\n"
        "Content-Type: application/json\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body));
    const auto reply = connection.ReadToClose();  // the server closes although keep-alive was asked
    ASSERT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
    const auto announced = AnnouncedLength(reply);
    ASSERT_GT(announced, 100);
    // Integer division rounds down, so an announced 301 means 150 bytes sent.
    EXPECT_EQ(static_cast<long>(RawBody(reply).size()), announced / 2);
}

// The key is wrong on purpose: getting 429 shows that the fault answers before the key is looked
// at.
TEST_F(StandInFaults, StatusFaultComesBeforeTheKeyCheck) {
    server.SetFault("chat", Fault{.status = 429});
    EXPECT_EQ(PostJson(kChatTarget, ChatBody("x"), "wrong-key").status, 429);
}

TEST_F(StandInFaults, HeldRequestIsAnsweredOnceTheFaultIsCleared) {
    server.SetFault("chat", Fault{.noReply = true});
    // Chat blocks until it is answered, so it runs on a thread of its own while this one watches
    // the server.
    auto held = std::async(std::launch::async, [this] { return Chat("kites"); });
    // Waits until the server has the request, for about a second at least before giving up.
    // Clearing the fault earlier could let the request arrive afterwards and never be held.
    for (int i = 0; i < 500 && server.RequestCount("chat") == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(server.RequestCount("chat"), 1);
    // A wait of zero only asks whether the reply is there yet.
    EXPECT_EQ(held.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    // Must come before get(), which would otherwise wait on a request that is still being held.
    server.ClearFaults();
    const auto reply = held.get();
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(LooksRight("chat", reply.body));
}

TEST_F(StandInFaults, SwitchOverHttp) {
    const auto post = [&](const std::string& target, const std::string& body) {
        return Send(server.port(), "POST", target, {{"Content-Type", "text/plain"}}, body).status;
    };
    EXPECT_EQ(post("/_faults/chat", "status:503"), 204);
    EXPECT_EQ(post("/_faults/image", "status:500,delay:10"), 204);
    EXPECT_EQ(Chat("kites").status, 503);
    EXPECT_EQ(Get("/prompt/kites?nologo=true").status, 500);
    EXPECT_EQ(Moderate("kites").status, 200) << "other endpoints are unaffected";

    // A bad value and a mode of another endpoint give 400, while an unknown endpoint gives 404.
    EXPECT_EQ(post("/_faults/chat", "status:abc"), 400);
    EXPECT_EQ(post("/_faults/chat", "mode:nullresult"), 400);
    EXPECT_EQ(post("/_faults/video", "status:500"), 404);
    EXPECT_EQ(Chat("kites").status, 503) << "a refused switch leaves the fault alone";

    // Naming an endpoint clears that one alone, so the image fault set above still answers 500.
    EXPECT_EQ(Send(server.port(), "DELETE", "/_faults/chat").status, 204);
    EXPECT_EQ(Chat("kites").status, 200);
    EXPECT_EQ(Get("/prompt/kites?nologo=true").status, 500);

    EXPECT_EQ(post("/_faults/chat", "mode:noslides"), 204);
    // Without an endpoint every fault goes. Five slides in the chat reply show that the "noslides"
    // mode is gone too, which the status alone would not tell.
    EXPECT_EQ(Send(server.port(), "DELETE", "/_faults").status, 204);
    EXPECT_EQ(Get("/prompt/kites?nologo=true").status, 200);
    const auto content = json::parse(Chat("kites").body)["choices"][0]["message"]["content"];
    EXPECT_EQ(json::parse(content.get<std::string>())["slides"].size(), 5u);
}

}  // namespace
}  // namespace zarvo::test
