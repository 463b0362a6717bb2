// Logging in by hand and by itself at start, the account's name, logout and the next start,
// against the stand-in backend through the real web client.
#include <gtest/gtest.h>

#include "Scripts/Managers/DataManager.h"
#include "platform/backend/GameBackend.h"
#include "tests/integration/accounts/AccountsHarness.h"
#include "tests/integration/e2e/ProgramRun.h"

namespace zarvo::test {
namespace {

using ui::kit::ModalWindow;

// Each test gets a harness of its own, so the server's players, the password store and the
// preferences start afresh.
struct Login : ::testing::Test {
    AccountsHarness h;

    // Returns while the login request is still out, so a test can look at the loading panel before
    // it calls Settle().
    void LogInByHand(const std::string& email = kEmail, const std::string& password = kPassword) {
        h.Press("AccountButton");
        h.Type("LoginEmailField", email);
        h.Type("LoginPassField", password);
        h.Press("LoginButton");
    }
    // Both flags are needed: a window that was closed is off at once, but its object stays active
    // until the fade is over.
    bool InfoWindowOpen() const {
        auto* window = h.accounts().VantelAccountsInfoModal.get();
        return window && window->isOn() && window->gameObject().activeSelf();
    }
    // The pages as a logged-in user sees them.
    void ExpectLoggedInPages() {
        EXPECT_FALSE(h.Shown("LoginPage"));
        // The object's own flag is read here, because these checks also follow an automatic login,
        // where no step has pressed AccountButton.
        EXPECT_TRUE(h.Find("MenuPage")->activeSelf());
        EXPECT_TRUE(h.Find("LogoutButton")->activeSelf());
        EXPECT_FALSE(h.Find("LoginButton")->activeSelf());
        EXPECT_FALSE(h.Shown("AccountsLoadingPanel"));
    }
};

TEST_F(Login, FirstStartWithNothingStoredExplainsAccountsAndSendsNothing) {
    ASSERT_TRUE(h.Start());
    // A second of app time lets the fade finish, so the alpha can be compared with exactly 1.
    h.RunFor(1);
    EXPECT_TRUE(InfoWindowOpen());
    EXPECT_EQ(h.accounts().VantelAccountsInfoModal->canvasGroup->alpha, 1.f) << "faded in";
    EXPECT_EQ(h.server.RequestCount("LoginWithEmailAddress"), 0);
    // Without a stored address the start does not turn to the password store at all.
    EXPECT_EQ(h.credentials.calls, 0) << "no password is looked for";
    EXPECT_FALSE(h.app->backend().IsClientLoggedIn());
}

TEST_F(Login, ByHandStoresTheLoginCountsItAndShowsTheName) {
    h.server.AddPlayer(kEmail, kPassword, "Ann");
    // Starting from 4 shows that the login adds one to the count; a count written afresh would
    // give 1 and not 5.
    h.server.SetStatistic(kEmail, "LoginCounts", 4);
    ASSERT_TRUE(h.Start());
    LogInByHand();
    EXPECT_TRUE(h.Shown("AccountsLoadingPanel"));
    EXPECT_EQ(h.Find("AccountsLoadingPanel/LoadingText")->GetComponent<ui::Text>()->text(),
              "Loading...");
    // One Settle covers the whole chain: the login and the calls its reply sets off for the count,
    // the account's name and the news.
    ASSERT_TRUE(h.Settle());

    ExpectLoggedInPages();
    EXPECT_EQ(h.notification().Title, "Success");
    EXPECT_EQ(h.notification().Description, "You have been logged in successfully!");
    EXPECT_EQ(h.TextOf("LoginEmailField"), "");
    EXPECT_EQ(h.TextOf("LoginPassField"), "");
    EXPECT_EQ(h.StoredEmail(), kEmail);
    EXPECT_EQ(h.StoredPassword(), kPassword);
    EXPECT_EQ(h.server.Statistic(kEmail, "LoginCounts"), 5);
    EXPECT_EQ(h.accounts().LoggedInAsText->text(), "Logged In As Ann");
    EXPECT_TRUE(h.log.Contains("Got latest news!"));
    // The streamed front() is evaluated only when the check fails, so an empty list is never asked
    // for its first element.
    EXPECT_TRUE(h.ErrorLines().empty()) << h.ErrorLines().front();

    // What reaches the disk and the log holds neither the password nor the session ticket.
    h.app.reset();
    // The preferences are saved when the app goes, so the file is read after the reset. The log
    // belongs to the harness and can still be searched.
    const std::string saved = ReadAll(h.PreferencesFile());
    // Finding the address proves that the file was written and read; without that, the missing
    // password in the next check would prove nothing.
    EXPECT_NE(saved.find(kEmail), std::string::npos);
    EXPECT_EQ(saved.find(kPassword), std::string::npos);
    for (const auto& text : h.log.texts()) EXPECT_EQ(text.find(kPassword), std::string::npos);
    EXPECT_NE(h.server.LastRequestBody("LoginWithEmailAddress").find(R"("TitleId":"L0G1N")"),
              std::string::npos);
}

TEST_F(Login, StartWithAStoredLoginLogsInByItself) {
    h.server.AddPlayer(kEmail, kPassword, "Ann");
    ASSERT_TRUE(h.Start(kEmail, kPassword));
    // The start filled the form and sent the login, with no user action.
    EXPECT_EQ(h.TextOf("LoginEmailField"), kEmail);
    // The field's own text is the real password, while the child Text that draws it holds one
    // asterisk for each of its nine characters.
    EXPECT_EQ(h.TextOf("LoginPassField"), kPassword);
    EXPECT_EQ(h.Find("LoginPassField/Text")->GetComponent<ui::Text>()->text(), "*********")
        << "the field shows no password";
    EXPECT_TRUE(h.Shown("AccountsLoadingPanel") || h.Find("AccountsLoadingPanel")->activeSelf());
    EXPECT_FALSE(InfoWindowOpen());
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.server.RequestCount("LoginWithEmailAddress"), 1);
    ExpectLoggedInPages();
    // The player had no such statistic before, so the first login creates it with 1.
    EXPECT_EQ(h.server.Statistic(kEmail, "LoginCounts"), 1);
    EXPECT_EQ(h.accounts().LoggedInAsText->text(), "Logged In As Ann");
}

TEST_F(Login, AnAccountWithoutADisplayNameShowsTheGreetingAlone) {
    h.server.AddPlayer(kEmail, kPassword);
    ASSERT_TRUE(h.Start());
    LogInByHand();
    ASSERT_TRUE(h.Settle());
    // The label is the greeting with its trailing space, since the name is added to it only when
    // there is one.
    EXPECT_EQ(h.accounts().LoggedInAsText->text(), "Logged In As ");
}

TEST_F(Login, FailedAccountInfoKeepsTheLabelAndOnlyLogs) {
    h.server.AddPlayer(kEmail, kPassword, "Ann");
    ASSERT_TRUE(h.Start());
    // A text of the test's own tells a label left alone from one that was cleared or rewritten by
    // the failed lookup.
    h.accounts().LoggedInAsText->SetText("before");
    services::BackendFault fault;
    std::string call;
    // The part before the equals sign names the call and the rest the fault; both come back
    // through the last two arguments.
    ASSERT_TRUE(services::ParseBackendFaultSpec("GetAccountInfo=status:500", call, fault));
    // Set before the login, because the account lookup follows the login's reply without any
    // further step from the test.
    h.server.SetFault(call, fault);
    LogInByHand();
    ASSERT_TRUE(h.Settle());
    ExpectLoggedInPages();
    EXPECT_EQ(h.accounts().LoggedInAsText->text(), "before");
    // Comparing the whole list also proves that nothing else in the run logged an error.
    EXPECT_EQ(h.ErrorLines(), std::vector<std::string>{"Error retrieving account info"});
    EXPECT_EQ(h.notification().Description, "You have been logged in successfully!");
}

TEST_F(Login, LogoutForgetsTheLoginAndTheNextStartExplainsAccountsAgain) {
    h.server.AddPlayer(kEmail, kPassword, "Ann");
    ASSERT_TRUE(h.Start(kEmail, kPassword));
    ASSERT_TRUE(h.Settle());
    // Makes sure there is a login to end; otherwise the checks after the logout could pass on a
    // session that never began.
    ASSERT_TRUE(h.app->backend().IsClientLoggedIn());

    h.Press("AccountButton");
    h.Press("LogoutButton");
    EXPECT_TRUE(h.Find("LoginPage")->activeSelf());
    EXPECT_TRUE(h.Find("LoginButton")->activeSelf());
    EXPECT_FALSE(h.Find("MenuPage")->activeSelf());
    EXPECT_FALSE(h.Find("AccountsLoadingPanel")->activeSelf());
    EXPECT_EQ(h.accounts().LoggedInAsText->text(), "");
    EXPECT_FALSE(h.app->backend().IsClientLoggedIn());
    EXPECT_EQ(h.StoredEmail(), std::nullopt);
    // The address and the password are kept in two places, the preferences and the password store,
    // and logout has to clear both.
    EXPECT_EQ(h.StoredPassword(), std::nullopt);

    // Taken after the logout, so that the list below holds only what the statistics call logs.
    const auto mark = h.Mark();
    DataManager::Instance->IncrementPlayerStatistics("PresentationExportCounts", 1);
    EXPECT_EQ(h.TextsSince(mark), std::vector<std::string>{"You are not logged in!"});

    ASSERT_TRUE(h.Restart());
    h.RunFor(1);
    EXPECT_TRUE(InfoWindowOpen());
    // The server belongs to the harness and keeps counting across restarts, so 1 means that the
    // second start sent no login.
    EXPECT_EQ(h.server.RequestCount("LoginWithEmailAddress"), 1) << "only the first start's";
}

// A refused login, automatic or by hand, shows the service's message word for word and changes
// nothing else: the stored login stays for the next start, the form keeps its texts.
struct Refusal {
    // One way to be refused. The address and password serve both as the stored login and as the
    // form's expected content; the name becomes part of the test's name.
    const char* name;
    std::string email, password;
    const char* fault;  // on LoginWithEmailAddress, or ""
    std::string message;
};

// Login already brings the Test base, so only the parameter interface is added; TestWithParam
// would bring that base in a second time.
struct RefusedLogin : Login, ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedLogin, ShowsTheServicesMessageAndKeepsTheStoredLogin) {
    const Refusal& r = GetParam();
    h.server.AddPlayer(kEmail, kPassword, "Ann");
    // An empty fault leaves the server working, so the refusal comes from the address or password.
    // Otherwise "status:500", for example, becomes "LoginWithEmailAddress=status:500".
    if (*r.fault) {
        services::BackendFault fault;
        std::string call;
        ASSERT_TRUE(services::ParseBackendFaultSpec(std::string("LoginWithEmailAddress=") + r.fault,
                                                    call, fault));
        h.server.SetFault(call, fault);
    }
    // In the EmptyForm case these are empty strings and not nullopt: a login is stored, so the
    // start still tries it.
    ASSERT_TRUE(h.Start(r.email, r.password));  // the automatic login
    ASSERT_TRUE(h.Settle());

    // Each pass checks the outcome of the login before it and then presses the button for the
    // next. Pass 0 sees the automatic login, pass 1 the first one by hand; the last press is
    // covered only by the statistic check after the loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "automatic" : "by hand");
        EXPECT_EQ(h.notification().Title, "Error");
        // This carries the Garbage case, whose message is "*" alone: the prefix left after
        // dropping the star is empty and matches any text.
        EXPECT_FALSE(h.notification().Description.empty());
        // A message ending in '*' stands for any text that starts so.
        if (r.message.back() == '*')
            EXPECT_EQ(
                h.notification().Description.rfind(r.message.substr(0, r.message.size() - 1), 0),
                0u)
                << h.notification().Description;
        else
            EXPECT_EQ(h.notification().Description, r.message);
        // Fatal, because back() on an empty list in the next line would be undefined.
        ASSERT_FALSE(h.ErrorLines().empty());
        EXPECT_EQ(h.ErrorLines().back(), h.notification().Description);
        EXPECT_FALSE(h.Find("AccountsLoadingPanel")->activeSelf());
        EXPECT_TRUE(h.Find("LoginPage")->activeSelf());
        EXPECT_FALSE(h.Find("MenuPage")->activeSelf());
        EXPECT_EQ(h.TextOf("LoginEmailField"), r.email);
        EXPECT_EQ(h.TextOf("LoginPassField"), r.password);
        EXPECT_EQ(h.StoredEmail(), r.email);
        EXPECT_EQ(h.StoredPassword(), r.password);
        EXPECT_FALSE(h.app->backend().IsClientLoggedIn());
        h.Press("AccountButton");
        h.Press("LoginButton");
        ASSERT_TRUE(h.Settle());
    }
    // Not even 0: no refused attempt wrote the statistic.
    EXPECT_EQ(h.server.Statistic(kEmail, "LoginCounts"), std::nullopt);
}

// Used with the registered address. The expected message is the one for bad input and not the one
// for a wrong password, so the length is refused before the password is compared.
const std::string kLongPassword(1000, 'p');

// The cases with a fault use the right address and password, so only the fault can make them fail.
// The lambda names each case, and gtest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Accounts, RefusedLogin,
    ::testing::Values(
        Refusal{"WrongPassword", kEmail, "wrong-pw", "", "Invalid email address or password"},
        Refusal{"UnknownEmail", "bob@example.com", kPassword, "", "User not found"},
        Refusal{"NotAnAddress", "ann.example.com", kPassword, "", "Invalid input parameters"},
        Refusal{"EmptyForm", "", "", "", "Invalid input parameters"},
        Refusal{"PasswordOfAThousand", kEmail, kLongPassword, "", "Invalid input parameters"},
        Refusal{"Throttled", kEmail, kPassword, "throttled",
                "The client has exceeded the maximum API request rate and is being throttled"},
        Refusal{"ServerError", kEmail, kPassword, "status:500",
                "An internal server error occurred"},
        Refusal{"Garbage", kEmail, kPassword, "garbage", "*"},
        Refusal{"CutShort", kEmail, kPassword, "truncate", "Failed to contact server*"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Login, ABackendThatIsDownFailsTheLoginWithAClearMessage) {
    // Stopped before the start, so the automatic login is the request that finds nobody listening.
    h.server.Stop();
    ASSERT_TRUE(h.Start(kEmail, kPassword));
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.notification().Title, "Error");
    // rfind with position 0 tests only the beginning, which leaves the rest of the message free.
    EXPECT_EQ(h.notification().Description.rfind("Failed to contact server", 0), 0u)
        << h.notification().Description;
    EXPECT_EQ(h.StoredEmail(), kEmail);
    EXPECT_EQ(h.StoredPassword(), kPassword);
}

}  // namespace
}  // namespace zarvo::test
