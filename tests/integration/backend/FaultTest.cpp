#include <gtest/gtest.h>

#include "tests/integration/backend/LiveBackend.h"

namespace zarvo::backend {
namespace {

struct FaultCase {
    const char* spec;
    std::string errorName;  // empty: the call still succeeds
    int httpCode;
    int errorCode;
};

// Each fault on the call that reads statistics, one after another on the same session.
TEST_F(LiveBackendTest, EachFaultKindReachesTheCallerAsTheSdkReportsIt) {
    server.AddPlayer(kEmail, kPassword);
    LogIn();
    // Garbage and truncate keep HTTP status 200 because the status did arrive and only the body
    // was unusable; both give code 2 but different names. The delay row has an empty name, so it
    // expects success and its zeros are never compared.
    const std::vector<FaultCase> cases{
        {"GetPlayerStatistics=status:500", "InternalServerError", 500, 1110},
        {"GetPlayerStatistics=status:503", "ServiceUnavailable", 503, 1123},
        {"GetPlayerStatistics=notauthenticated", "NotAuthenticated", 401, 1074},
        {"GetPlayerStatistics=throttled:5", "APIClientRequestRateLimitExceeded", 429, 1199},
        {"GetPlayerStatistics=garbage", "Failed to parse PlayFab response", 200, 2},
        {"GetPlayerStatistics=truncate", "Failed to contact server", 200, 2},
        {"GetPlayerStatistics=delay:30", "", 0, 0},
        {"UpdatePlayerStatistics=clientstatsnotallowed", "APINotEnabledForGameClientAccess", 400,
         1082},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.spec);
        std::string call;
        services::BackendFault fault;
        ASSERT_TRUE(services::ParseBackendFaultSpec(c.spec, call, fault));
        // Cleared first so that a row meets only its own fault, even when the previous row named
        // another call.
        server.ClearFaults();
        server.SetFault(call, fault);
        // A fault shows only if the call it names is made. A row for a third call needs its own
        // branch here, or it would read statistics and meet no fault.
        const bool ok = Await([&](auto done, auto fail) {
            if (call == "UpdatePlayerStatistics") {
                backend->UpdatePlayerStatistics({{"Points", 1, std::nullopt}}, done, fail);
            } else {
                backend->GetPlayerStatistics([done](const auto&) { done(); }, fail);
            }
        });
        if (c.errorName.empty()) {
            EXPECT_TRUE(ok) << error.GenerateErrorReport();
            continue;
        }
        ASSERT_FALSE(ok);
        EXPECT_EQ(error.ErrorName, c.errorName);
        EXPECT_EQ(error.HttpCode, c.httpCode);
        EXPECT_EQ(error.ErrorCode, c.errorCode);
        // The 5 in "throttled:5" has to come back as the waiting time.
        if (c.httpCode == 429) {
            EXPECT_EQ(error.RetryAfterSeconds, 5.0);
        }
    }
    // The faults never touched the session.
    server.ClearFaults();
    EXPECT_TRUE(Await([&](auto done, auto fail) {
        backend->GetPlayerStatistics([done](const auto&) { done(); }, fail);
    }));
}

TEST_F(LiveBackendTest, AHeldReplyTimesOutOnTheEngineClock) {
    server.AddPlayer(kEmail, kPassword);
    LogIn();
    server.SetFault("GetTitleNews", {.noReply = true});
    const double start = engine.timeSeconds();
    // Each frame moves the engine clock by 0.25 s, so a ten-second time-out takes about 40 frames,
    // well inside Await's five seconds of wall time. With the default step of 0 the time-out would
    // never fall due.
    EXPECT_FALSE(Await(
        [&](auto done, auto fail) {
            backend->GetTitleNews(
                1, [done](const auto&) { done(); }, fail);
        },
        /*step=*/0.25));
    EXPECT_EQ(error.ErrorName, "Failed to contact server");
    EXPECT_EQ(error.HttpCode, 408);
    EXPECT_GE(engine.timeSeconds() - start, kCallTimeoutSeconds);
    // The margin of 0.5 s is two steps, since the time-out can only be noticed on a frame.
    EXPECT_LT(engine.timeSeconds() - start, kCallTimeoutSeconds + 0.5);
    EXPECT_EQ(backend->InFlight(), 0u);
    // One request in all: a call that timed out is not sent again.
    EXPECT_EQ(server.RequestCount("GetTitleNews"), 1);
}

TEST_F(LiveBackendTest, NoServerIsAFailureToContactIt) {
    const int port = server.port();
    server.Stop();
    backend = std::make_unique<GameBackend>(
        engine, client, "http://127.0.0.1:" + std::to_string(port) + "/{TitleId}");
    EXPECT_FALSE(Await([&](auto ok, auto fail) {
        backend->LoginWithEmailAddress(
            kLoginTitle, kEmail, kPassword, [ok](const auto&) { ok(); }, fail);
    }));
    EXPECT_EQ(error.ErrorName, "Failed to contact server");
    EXPECT_EQ(error.HttpCode, 408);
}

}  // namespace
}  // namespace zarvo::backend
