/*
 * Follows a session through login, registration, refusal, logout, timeout and destruction, and
 * pins when callbacks run. A test makes calls, feeds replies to the scripted transport and runs a
 * frame, because results and refusals are delivered from frames and not from inside the call.
 * Errors given to the shared onError pile up in errors, so a test reads the running count as well
 * as the entries.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tests/unit/backend/BackendFixture.h"

namespace zarvo::backend {
namespace {

TEST_F(BackendClientTest, ALoginKeepsTheTicketOutOfTheLogAndCallbacksMayCallOn) {
    engine::LogCapture log;
    LoginResult seen;
    backend->LoginWithEmailAddress(
        kTitle, "ann@example.com", "s3cret-pw",
        [&](const LoginResult& r) {
            seen = r;
            // This call goes out because the session is already in place when the callback runs.
            // Were the ticket stored afterwards, the call would be refused and the transport would
            // hold one request instead of two.
            backend->GetPlayerStatistics(nullptr, onError);  // from inside the delivering frame
        },
        onError);
    EXPECT_FALSE(backend->IsClientLoggedIn());
    transport->Ok(*transport->Next(), kLoginReply);
    Frame();

    EXPECT_TRUE(backend->IsClientLoggedIn());
    EXPECT_EQ(seen.PlayFabId, "1A2B3C4D5E6F7081");
    EXPECT_EQ(seen.SessionTicket, kTicket);
    EXPECT_EQ(backend->playFabId(), "1A2B3C4D5E6F7081");
    ASSERT_EQ(transport->all().size(), 2u);
    EXPECT_EQ(transport->all().back().spec.headers[1].second, kTicket);

    // The ticket is logged on purpose: the log itself must keep it out, even when a caller writes
    // it in plain text. ClearSecrets then keeps what the log was told to hide from carrying over.
    engine::Log::Info(std::string("ticket is ") + kTicket);
    EXPECT_FALSE(log.Contains(kTicket));
    EXPECT_FALSE(log.Contains("s3cret-pw"));
    engine::Log::ClearSecrets();
}

TEST_F(BackendClientTest, RegisteringLogsInAndAFailedLoginDoesNot) {
    backend->LoginWithEmailAddress(kTitle, "ann@example.com", "wrong-pw", nullptr, onError);
    Answer(R"({"code":400,"status":"BadRequest","error":"InvalidEmailOrPassword","errorCode":1142,)"
           R"("errorMessage":"Invalid email address or password"})",
           400);
    EXPECT_FALSE(backend->IsClientLoggedIn());
    ASSERT_EQ(errors.size(), 1u);
    // The code comes from the reply's errorCode field, not from the HTTP status 400.
    EXPECT_EQ(errors[0].ErrorCode, 1142);

    // A success envelope without a ticket is no login either.
    backend->LoginWithEmailAddress(kTitle, "ann@example.com", "s3cret-pw", nullptr, onError);
    Answer(
        R"({"code":200,"status":"OK","data":{"PlayFabId":"1A2B3C4D5E6F7081","NewlyCreated":false}})");
    EXPECT_FALSE(backend->IsClientLoggedIn());
    EXPECT_EQ(errors.size(), 2u);

    RegisterPlayFabUserResult registered;
    backend->RegisterPlayFabUser(
        "B2C3D", "bob@example.com", "pw-123456", std::nullopt, std::nullopt,
        [&](const RegisterPlayFabUserResult& r) { registered = r; }, onError);
    Answer(
        R"({"code":200,"status":"OK","data":{"PlayFabId":"0000000000000B0B","SessionTicket":"bob-ticket"}})");
    EXPECT_TRUE(backend->IsClientLoggedIn());
    EXPECT_EQ(registered.PlayFabId, "0000000000000B0B");
    // The session belongs to the title named in the registration, B2C3D, and not to the one the
    // failed logins used.
    EXPECT_EQ(backend->sessionTitleId(), "B2C3D");
    engine::Log::ClearSecrets();
}

TEST_F(BackendClientTest, SessionCallsWhileLoggedOutFailInTheNextFrameWithoutSending) {
    int successes = 0;
    const auto count = [&](const auto&...) { ++successes; };
    backend->GetAccountInfo(count, onError);
    backend->GetTitleNews(5, count, onError);
    backend->GetPlayerStatistics(count, onError);
    backend->UpdatePlayerStatistics({{"Points", 1, std::nullopt}}, count, onError);
    backend->UpdateUserData({{"Theme", "Dark"}}, count, onError);
    EXPECT_TRUE(errors.empty()) << "never inside the call";
    engine.Frame();
    EXPECT_TRUE(transport->all().empty());
    ASSERT_EQ(errors.size(), 5u);
    for (const PlayFabError& e : errors) {
        EXPECT_EQ(e.ErrorCode, 1074);
        EXPECT_EQ(e.ErrorName, "NotAuthenticated");
        EXPECT_EQ(e.GenerateErrorReport(), "Must be logged in to call this method");
    }
    EXPECT_EQ(successes, 0);

    // Refused from inside a frame, it is told in the frame after.
    bool told = false;
    // The first frame tells the outer refusal, whose callback makes another refused call; that one
    // waits for the second frame. Were it told at once, a callback that retries on refusal could
    // keep a single frame going without end.
    backend->GetTitleNews(1, nullptr, [&](const PlayFabError&) {
        backend->GetAccountInfo(nullptr, [&](const PlayFabError&) { told = true; });
    });
    engine.Frame();
    EXPECT_FALSE(told);
    engine.Frame();
    EXPECT_TRUE(told);
}

TEST_F(BackendClientTest, ForgettingCredentialsLogsOutLocally) {
    LogIn();
    const std::size_t sent = transport->all().size();
    backend->ForgetAllCredentials();
    EXPECT_FALSE(backend->IsClientLoggedIn());
    backend->GetPlayerStatistics(nullptr, onError);
    Frame();
    EXPECT_EQ(transport->all().size(), sent);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ErrorName, "NotAuthenticated");
    // The recovery mail needs no login.
    backend->SendAccountRecoveryEmail("RECOV", "ann@example.com", nullptr, onError);
    EXPECT_EQ(transport->all().size(), sent + 1);
}

TEST_F(BackendClientTest, ACallWithoutAReplyTimesOutAfterTenSecondsOfEngineTime) {
    LogIn();
    int successes = 0;
    backend->GetPlayerStatistics([&](const auto&) { ++successes; }, onError);
    test::ScriptedTransport::Pending* pending = transport->Next();
    ASSERT_NE(pending, nullptr);
    // Time is what the test passes in, so nothing really waits: 9.9 seconds leave the call in
    // flight and 0.1 more reach the limit of ten. The 408 is then made locally, as no reply
    // arrived.
    Frame(9.9);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(backend->InFlight(), 1u);
    Frame(0.1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].HttpCode, 408);
    EXPECT_EQ(errors[0].ErrorName, "Failed to contact server");
    EXPECT_TRUE(pending->aborted);
    EXPECT_EQ(backend->InFlight(), 0u);
    Frame(20);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(successes, 0);
}

TEST_F(BackendClientTest, DestroyingTheClientEndsItsCallsSilently) {
    LogIn();
    backend->GetPlayerStatistics([](const auto&) { ADD_FAILURE(); }, onError);
    // Logging out makes the next call a refusal, so the backend is destroyed with an error still
    // queued. Of the two calls only the statistics one reached the transport, hence the single
    // abort.
    backend->ForgetAllCredentials();
    backend->GetTitleNews(
        1, [](const auto&) { ADD_FAILURE(); }, onError);  // refused, not yet told
    backend.reset();
    EXPECT_EQ(transport->aborted(), 1);
    // Eleven seconds pass the ten-second limit as well, so a timeout left behind would show up
    // here.
    Frame(11);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace zarvo::backend
