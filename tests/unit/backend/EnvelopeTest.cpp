/*
 * Pins down how a reply of the game backend becomes either data or a PlayFabError. The first tests
 * hand ReadEnvelope replies built by the helpers below, with no client involved. The fixture tests
 * send whole calls through a logged-in client and answer them by hand, to see the data arrive in
 * the result records or the error in the callback. In both, the envelope inside the body decides
 * over the HTTP status wherever it can be read.
 */
#include <gtest/gtest.h>

#include "platform/backend/Envelope.h"
#include "tests/unit/backend/BackendFixture.h"

namespace zarvo::backend {
namespace {

// Stands in for what the web client would deliver: how the transfer ended, the HTTP status, the
// body, and the transport's own error text.
http::Reply Reply(http::Result result, long status, std::string body, std::string error = "") {
    return {result, status, std::move(body), std::move(error)};
}
http::Reply Ok(std::string body) {
    return Reply(http::Result::Success, 200, std::move(body));
}
// A reply the server did send, with a failing status; its body may still hold an envelope that
// explains the refusal.
http::Reply Refused(long status, std::string body) {
    return Reply(http::Result::ProtocolError, status, std::move(body),
                 "HTTP/1.1 " + std::to_string(status));
}

// The code member inside the body decides. The second reply arrives with HTTP 200 and carries code
// 401, and it has to come out as an error with HttpCode 401.
TEST(BackendEnvelope, SuccessIsTheEnvelopeCodeNotTheHttpStatus) {
    const auto data = ReadEnvelope(Ok(R"({"code":200,"status":"OK","data":{"DataVersion":4}})"));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Find("DataVersion")->AsInt64(), 4);

    // An error reported with HTTP 200 (X-ReportErrorAsSuccess) is still an error.
    const auto reported = ReadEnvelope(Ok(
        R"({"code":401,"status":"Unauthorized","error":"NotAuthenticated","errorCode":1074,"errorMessage":"This API method does not allow anonymous callers."})"));
    ASSERT_FALSE(reported.has_value());
    EXPECT_EQ(reported.error().HttpCode, 401);
    EXPECT_EQ(reported.error().ErrorCode, 1074);
}

// A reply that must fail, and each part of the error it should turn into.
struct ErrorCase {
    const char* name;
    http::Reply reply;
    // The envelope's code where there is a usable one, otherwise the HTTP status. A connection
    // that never came about has status 0 and is reported as 408.
    int httpCode;
    std::string httpStatus;
    // The envelope's errorCode. It is 2 when the body cannot be read or the transfer failed, and 0
    // when the envelope's own number is out of range.
    int errorCode;
    std::string errorName;
    std::optional<std::string> report;  // none: any text (the JSON parser's own words)
};

TEST(BackendEnvelope, ErrorsAndTheirFullReports) {
    // The report is the message followed by one line for each member of errorDetails. Details of
    // the wrong type are left out without spoiling the rest: the member Odd, which is no list, and
    // the number 7 among the password messages do not show up. A failed transfer reports its fixed
    // text, a comma and the transport's error instead. In the row cut short the HTTP status 200 is
    // kept, yet the reply is still an error because the transfer did not complete.
    const std::vector<ErrorCase> cases{
        {"duplicate e-mail",
         Refused(
             400,
             R"({"code":400,"status":"BadRequest","error":"EmailAddressNotAvailable","errorCode":1006,)"
             R"("errorMessage":"Email address not available","errorDetails":{"Email":["Email address already exists. "]}})"),
         400, "BadRequest", 1006, "EmailAddressNotAvailable",
         "Email address not available\nEmail: Email address already exists. "},
        // Details come in member-name order, several messages of one member joined by ", ".
        {"invalid parameters",
         Refused(
             400,
             R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,"errorMessage":"Invalid input parameters",)"
             R"("errorDetails":{"Username":["Username must be between 3 and 20 characters."],)"
             R"("Email":["Email address is not valid.","Email is required."],"Odd":"not a list",)"
             R"("Password":["Password must be between 6 and 100 characters.",7]}})"),
         400, "BadRequest", 1000, "InvalidParams",
         "Invalid input parameters\nEmail: Email address is not valid., Email is required.\n"
         "Password: Password must be between 6 and 100 characters.\nUsername: Username must be "
         "between 3 and 20 characters."},
        // Found by fuzzing: a code past the 64-bit range is no code, so the HTTP status stands.
        {"code out of range",
         Refused(503, R"({"code":2e88,"status":"Odd","error":"X","errorCode":-1e300})"), 503, "Odd",
         0, "X", ""},
        {"not JSON", Reply(http::Result::Success, 200, "<html>oops</html>"), 200,
         "Failed to parse PlayFab response", 2, "Failed to parse PlayFab response", std::nullopt},
        {"not an object", Refused(502, "[1,2]"), 502, "Failed to parse PlayFab response", 2,
         "Failed to parse PlayFab response", "the reply is not a JSON object"},
        {"no connection",
         Reply(http::Result::ConnectionError, 0, "", "Cannot connect to destination host"), 408,
         "Failed to contact server", 2, "Failed to contact server",
         "Failed to contact server, Cannot connect to destination host"},
        {"cut short",
         Reply(http::Result::DataProcessingError, 200, "{\"co", "transfer closed early"), 200,
         "Failed to contact server", 2, "Failed to contact server",
         "Failed to contact server, transfer closed early"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ReadEnvelope(c.reply);
        // Stops this test here if the reply was taken as a success, since there would be no error
        // to read below.
        ASSERT_FALSE(result.has_value());
        const PlayFabError& e = result.error();
        EXPECT_EQ(e.HttpCode, c.httpCode);
        EXPECT_EQ(e.HttpStatus, c.httpStatus);
        EXPECT_EQ(e.ErrorCode, c.errorCode);
        EXPECT_EQ(e.ErrorName, c.errorName);
        if (c.report) {
            EXPECT_EQ(e.GenerateErrorReport(), *c.report);
        } else {
            // The parser's wording is not pinned down, only that the report says something.
            EXPECT_FALSE(e.GenerateErrorReport().empty());
        }
    }
}

TEST(BackendEnvelope, ThrottlingCarriesTheRetryDelay) {
    const auto result = ReadEnvelope(Refused(
        429,
        R"({"code":429,"status":"TooManyRequests","retryAfterSeconds":8,"error":"APIClientRequestRateLimitExceeded",)"
        R"("errorCode":1199,"errorMessage":"The client has exceeded the maximum API request rate and is being throttled"})"));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().ErrorCode, 1199);
    // The delay comes from the envelope's retryAfterSeconds, in seconds, so a caller can wait that
    // long before it tries again.
    EXPECT_EQ(result.error().RetryAfterSeconds, 8.0);
}

// Three calls wait at the same time. Answer always serves the oldest one, so the replies below
// must stay in the order of the calls: statistics, account, news.
TEST_F(BackendClientTest, ReplyDataIsReadIntoTheResultRecords) {
    LogIn();
    std::vector<StatisticValue> statistics;
    AccountInfo account;
    std::vector<TitleNewsItem> news;
    backend->GetPlayerStatistics([&](const auto& s) { statistics = s; }, onError);
    backend->GetAccountInfo([&](const AccountInfo& a) { account = a; }, onError);
    backend->GetTitleNews(
        5, [&](const auto& n) { news = n; }, onError);

    // One value is negative and one version is 0, so neither may be taken for a missing number.
    Answer(
        R"({"code":200,"status":"OK","data":{"Statistics":[{"StatisticName":"Points","Value":570,"Version":0},)"
        R"({"StatisticName":"Wins","Value":-15,"Version":3}]}})");
    Answer(
        R"({"code":200,"status":"OK","data":{"AccountInfo":{"PlayFabId":"1A2B3C4D5E6F7081","Created":"2024-05-01T12:00:00Z",)"
        R"("Username":"ann","PrivateInfo":{"Email":"ann@example.com"},"TitleInfo":{"DisplayName":"Ann","isBanned":false,)"
        R"("TitlePlayerAccount":{"Id":"ABCDEF0123456789","Type":"title_player_account"}}}}})");
    Answer(
        R"({"code":200,"status":"OK","data":{"News":[{"NewsId":"6F1E","Timestamp":"2024-06-01T00:00:00Z",)"
        R"("Title":"Season 2","Body":"New <b>maps</b>."}]}})");

    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(statistics.size(), 2u);
    EXPECT_EQ(statistics[0].StatisticName, "Points");
    EXPECT_EQ(statistics[0].Value, 570);
    EXPECT_EQ(statistics[1].Value, -15);
    EXPECT_EQ(statistics[1].Version, 3u);
    // The account record is flat while the reply is nested: the e-mail comes from PrivateInfo and
    // the display name from TitleInfo.
    EXPECT_EQ(account.PlayFabId, "1A2B3C4D5E6F7081");
    EXPECT_EQ(account.Username, "ann");
    EXPECT_EQ(account.TitleDisplayName, "Ann");
    EXPECT_EQ(account.Email, "ann@example.com");
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].Title, "Season 2");
    // The markup in the news body has to come through unchanged.
    EXPECT_EQ(news[0].Body, "New <b>maps</b>.");
    EXPECT_EQ(news[0].NewsId, "6F1E");
    EXPECT_EQ(news[0].Timestamp, "2024-06-01T00:00:00Z");
}

// Covers two ways to fail after a login. The first reply has a good envelope, but its Statistics
// is a string where a list belongs; the second is a plain refusal with HTTP 400.
TEST_F(BackendClientTest, AnErrorOrMisshapenDataReachesOnlyTheErrorCallback) {
    LogIn();
    int successes = 0;
    backend->GetPlayerStatistics([&](const auto&) { ++successes; }, onError);
    backend->UpdatePlayerStatistics(
        {{"Points", 1, std::nullopt}}, [&] { ++successes; }, onError);
    // Both the HTTP status and the code say success here, so the error can only arise when the
    // data is read into records. It is reported under the same name as a body that is not JSON.
    Answer(R"({"code":200,"status":"OK","data":{"Statistics":"none"}})");
    Answer(
        R"({"code":400,"status":"BadRequest","error":"APINotEnabledForGameClientAccess","errorCode":1082,)"
        R"("errorMessage":"This API must be enabled for client access in the Game Manager API Features settings"})",
        400);
    EXPECT_EQ(successes, 0);
    // Exactly one error for each call, in the order the replies came.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].ErrorName, "Failed to parse PlayFab response");
    EXPECT_EQ(errors[1].ErrorName, "APINotEnabledForGameClientAccess");
    EXPECT_EQ(errors[1].HttpCode, 400);
}

}  // namespace
}  // namespace zarvo::backend
