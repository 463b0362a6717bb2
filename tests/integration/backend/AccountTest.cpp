#include <gtest/gtest.h>

#include "tests/integration/backend/LiveBackend.h"

namespace zarvo::backend {
namespace {

TEST_F(LiveBackendTest, RegisterLoginAndReadTheAccount) {
    ASSERT_TRUE(Await([&](auto ok, auto fail) {
        backend->RegisterPlayFabUser(
            kLoginTitle, kEmail, kPassword, std::nullopt, std::nullopt,
            [ok](const RegisterPlayFabUserResult&) { ok(); }, fail);
    })) << error.GenerateErrorReport();
    EXPECT_TRUE(backend->IsClientLoggedIn());

    backend->ForgetAllCredentials();
    LogIn();
    AccountInfo account;
    ASSERT_TRUE(Await([&](auto ok, auto fail) {
        backend->GetAccountInfo(
            [&, ok](const AccountInfo& a) {
                account = a;
                ok();
            },
            fail);
    })) << error.GenerateErrorReport();
    EXPECT_EQ(account.Email, kEmail);
    EXPECT_EQ(account.PlayFabId, backend->playFabId());
    EXPECT_EQ(account.PlayFabId.size(), 16u);

    // What reached the server: our headers in our order (curl adds its own around them), the
    // ticket only on the session call.
    const auto headers = server.LastRequestHeaders("GetAccountInfo");
    std::vector<std::string> ours;
    for (const auto& [name, value] : headers)
        if (name == "Content-Type" || name == "X-Authorization" || name == "X-PlayFabSDK")
            ours.push_back(name + ": " + value);
    EXPECT_EQ(ours, (std::vector<std::string>{"Content-Type: application/json",
                                              "X-Authorization: " + login.SessionTicket,
                                              "X-PlayFabSDK: ZarvoCpp-1.0"}));
    for (const auto& [name, value] : server.LastRequestHeaders("LoginWithEmailAddress"))
        EXPECT_NE(name, "X-Authorization");
    EXPECT_EQ(server.LastRequestBody("LoginWithEmailAddress"),
              R"({"Email":"ann@example.com","Password":"s3cret-pw","TitleId":"A1B2C"})");
}

// One refused call and the error expected from it. The client and both callbacks are passed in
// when the row is run, so the table can be built before any call is made.
struct Refusal {
    const char* name;
    std::function<void(GameBackend&, GameBackend::DoneCallback, GameBackend::ErrorCallback)> call;
    std::string errorName;
    int httpCode;
    // Compared character for character. The message comes first, then a line for each offending
    // member; the trailing space in the duplicate e-mail row is part of the text.
    std::string report;
};

TEST_F(LiveBackendTest, TheServerRefusesAsTheServiceDoes) {
    server.AddPlayer(kEmail, kPassword);
    const auto registerAs = [](std::string email, std::string password,
                               std::optional<std::string> username) {
        return [=](GameBackend& b, auto ok, auto fail) {
            b.RegisterPlayFabUser(
                kLoginTitle, email, password, username, std::nullopt, [ok](const auto&) { ok(); },
                fail);
        };
    };
    const auto loginAs = [](std::string email, std::string password) {
        return [=](GameBackend& b, auto ok, auto fail) {
            b.LoginWithEmailAddress(
                kLoginTitle, email, password, [ok](const auto&) { ok(); }, fail);
        };
    };
    const std::vector<Refusal> refusals{
        {"duplicate e-mail", registerAs(kEmail, "other-pw", std::nullopt),
         "EmailAddressNotAvailable", 400,
         "Email address not available\nEmail: Email address already exists. "},
        {"every member wrong", registerAs("x", "x", "x"), "InvalidParams", 400,
         "Invalid input parameters\nEmail: Email address is not valid.\n"
         "Password: Password must be between 6 and 100 characters.\nUsername: Username must be "
         "between 3 and 20 characters."},
        {"wrong password", loginAs(kEmail, "wrong-pw"), "InvalidEmailOrPassword", 400,
         "Invalid email address or password"},
        {"unknown e-mail", loginAs("bob@example.com", kPassword), "AccountNotFound", 401,
         "User not found"},
        {"login on a title the server does not serve",
         [](GameBackend& b, auto ok, auto fail) {
             b.LoginWithEmailAddress(
                 "OTHER", kEmail, kPassword, [ok](const auto&) { ok(); }, fail);
         },
         "InvalidTitleId", 400, "Invalid title id"},
        {"recovery mail to nobody",
         [](GameBackend& b, auto ok, auto fail) {
             b.SendAccountRecoveryEmail(kRecoveryTitle, "bob@example.com", ok, fail);
         },
         "AccountNotFound", 401, "User not found"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(Await([&](auto ok, auto fail) { r.call(*backend, ok, fail); }));
        EXPECT_EQ(error.ErrorName, r.errorName);
        EXPECT_EQ(error.HttpCode, r.httpCode);
        EXPECT_EQ(error.GenerateErrorReport(), r.report);
    }
    EXPECT_FALSE(backend->IsClientLoggedIn());

    EXPECT_TRUE(Await([&](auto ok, auto fail) {
        backend->SendAccountRecoveryEmail(kRecoveryTitle, kEmail, ok, fail);
    }));
    EXPECT_EQ(server.RecoveryMails(), std::vector<std::string>{kEmail});
}

TEST_F(LiveBackendTest, TitleNewsNewestFirstUpToTheCount) {
    server.AddPlayer(kEmail, kPassword);
    // Three items against a count of two, so the limit has to drop Season 1.
    server.SetNews(
        {{"Season 3", "Maps <b>and</b> more."}, {"Season 2", "Old news."}, {"Season 1", "Older."}});
    LogIn();
    std::vector<TitleNewsItem> news;
    ASSERT_TRUE(Await([&](auto ok, auto fail) {
        backend->GetTitleNews(
            2,
            [&, ok](const auto& n) {
                news = n;
                ok();
            },
            fail);
    })) << error.GenerateErrorReport();
    // Stops the test before news[1] is read from a shorter list.
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[0].Title, "Season 3");
    EXPECT_EQ(news[0].Body, "Maps <b>and</b> more.");
    // SetNews is given only titles and bodies here, so the id and time are checked just for being
    // present.
    EXPECT_FALSE(news[0].NewsId.empty());
    EXPECT_FALSE(news[0].Timestamp.empty());
    EXPECT_EQ(news[1].Title, "Season 2");
}

}  // namespace
}  // namespace zarvo::backend
