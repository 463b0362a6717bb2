// The title news after each login, a missing password store, and replies that arrive while
// other requests are under way.
#include <gtest/gtest.h>

#include "tests/integration/accounts/AccountsHarness.h"

namespace zarvo::test {
namespace {

using services::BackendNewsItem;

// The assertion leaves only this function: a text that does not parse fails the test, but the
// caller goes on without the fault.
void SetFault(AccountsHarness& h, const std::string& text) {
    services::BackendFault fault;
    std::string call;
    ASSERT_TRUE(services::ParseBackendFaultSpec(text, call, fault)) << text;
    h.server.SetFault(call, fault);
}

// The three lists run in parallel: entry i of the titles and of the closable flags belongs to news
// item i, so a new case needs all three of the same length.
struct NewsCase {
    const char* name;
    std::vector<BackendNewsItem> news;
    std::vector<std::string> shownTitles;
    std::vector<bool> closable;
};

struct TitleNews : ::testing::TestWithParam<NewsCase> {
    AccountsHarness h;
};

TEST_P(TitleNews, EveryListedItemOpensInAWindowOfItsOwnAfterTheLogin) {
    const NewsCase& c = GetParam();
    h.server.AddPlayer(kEmail, kPassword);
    // Set before the start, because the stored login goes out by itself and the news is fetched
    // after it.
    h.server.SetNews(c.news);
    ASSERT_TRUE(h.Start(kEmail, kPassword));
    ASSERT_TRUE(h.Settle());
    // Expected for the empty list as well, since a reply without items is still a success.
    EXPECT_TRUE(h.log.Contains("Got latest news!"));
    const auto windows = h.NewsWindows();
    // Fatal, because the loop uses the window's index to read the case's lists.
    ASSERT_EQ(windows.size(), c.shownTitles.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(windows[i]->isOn());
        // The marker is cut from the title and nothing more: "(Not Closable) Update now" becomes "
        // Update now" with its leading space, and the window has no active close control.
        EXPECT_EQ(windows[i]->windowTitle->text(), c.shownTitles[i]);
        // The body is compared as it was sent, so the tags in "<b>2</b>" must still be in the
        // text.
        EXPECT_EQ(windows[i]->windowDescription->text(), c.news[i].body);
        EXPECT_EQ(windows[i]->CloseControl->activeSelf(), c.closable[i]);
    }
    EXPECT_GE(h.server.RequestCount("GetTitleNews"), 1);
    EXPECT_EQ(h.server.LastRequestBody("GetTitleNews"), "{}") << "no count: the default";
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, TitleNews,
    ::testing::Values(NewsCase{"None", {}, {}, {}},
                      NewsCase{"One", {{"Season 2", "New maps are live."}}, {"Season 2"}, {true}},
                      // In the service's order, the last made lying above the others.
                      NewsCase{"Three",
                               {{"First", "1"}, {"Second", "<b>2</b>"}, {"Third", "3"}},
                               {"First", "Second", "Third"},
                               {true, true, true}},
                      NewsCase{
                          "Marked",
                          {{"(Not Closable) Update now", "Please update."}, {"After", "closable"}},
                          {" Update now", "After"},
                          {false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitleNewsFailure, IsLoggedAndTheLoginStillCounts) {
    AccountsHarness h;
    h.server.AddPlayer(kEmail, kPassword);
    // With an item waiting on the server, an empty window list can only come from the failed call.
    h.server.SetNews({{"Hidden", "never shown"}});
    SetFault(h, "GetTitleNews=status:503");
    ASSERT_TRUE(h.Start(kEmail, kPassword));
    ASSERT_TRUE(h.Settle());
    EXPECT_TRUE(h.NewsWindows().empty());
    EXPECT_FALSE(h.log.Contains("Got latest news!"));
    // One failed call gives one line. Its wording is left open, but it must not be empty.
    ASSERT_EQ(h.ErrorLines().size(), 1u);
    EXPECT_FALSE(h.ErrorLines()[0].empty());
    EXPECT_EQ(h.notification().Description, "You have been logged in successfully!");
    // The count goes up although the news failed, so the calls that follow a login do not depend
    // on each other's success.
    EXPECT_EQ(h.server.Statistic(kEmail, "LoginCounts"), 1);
}

TEST(TitleNewsAgain, ASecondLoginShowsEveryItemAgainAndKeepsTheEarlierWindows) {
    AccountsHarness h;
    h.server.AddPlayer(kEmail, kPassword);
    h.server.SetNews({{"One", "1"}, {"Two", "2"}});
    ASSERT_TRUE(h.Start(kEmail, kPassword));
    ASSERT_TRUE(h.Settle());
    ASSERT_EQ(h.NewsWindows().size(), 2u);
    // Logging out leaves the first two windows in place; the second login adds two more, which
    // makes the four expected below.
    h.accounts().Logout();
    // Typed again because a successful login empties the form.
    h.Type("LoginEmailField", kEmail);
    h.Type("LoginPassField", kPassword);
    h.accounts().Login();
    ASSERT_TRUE(h.Settle());
    const auto windows = h.NewsWindows();
    ASSERT_EQ(windows.size(), 4u);
    for (auto* w : windows) EXPECT_TRUE(w->isOn());
}

TEST(NoSecretService, TheLoginSucceedsAndTheNextStartHasNoPassword) {
    AccountsHarness h;
    h.server.AddPlayer(kEmail, kPassword);
    // From here the store acts as if no service answered; set before the start so that the whole
    // run sees it.
    h.credentials.available = false;
    ASSERT_TRUE(h.Start());
    h.Type("LoginEmailField", kEmail);
    h.Type("LoginPassField", kPassword);
    h.accounts().Login();
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.notification().Description, "You have been logged in successfully!");
    // The failed password write is only logged, and the success notification checked above stays.
    EXPECT_EQ(h.ErrorLines(),
              std::vector<std::string>{"The password is not stored: no Secret Service answered"});
    // The address lives in the preferences, so it is saved even when the password cannot be.
    EXPECT_EQ(h.StoredEmail(), kEmail);

    // The next start finds the address but no password: it tries with an empty one.
    ASSERT_TRUE(h.Restart());
    EXPECT_EQ(h.TextOf("LoginEmailField"), kEmail);
    EXPECT_EQ(h.TextOf("LoginPassField"), "");
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.notification().Title, "Error");
    // An empty password is refused as bad input, before any comparison with the account's real
    // one.
    EXPECT_EQ(h.notification().Description, "Invalid input parameters");
    EXPECT_EQ(h.StoredEmail(), kEmail) << "a failed login keeps the stored login";
}

TEST(StoredAddressWithoutPassword, StartsWithAnEmptyPassword) {
    AccountsHarness h;
    h.server.AddPlayer(kEmail, kPassword);
    // Here the store works but has no entry for the password, unlike the test above, where it does
    // not answer.
    ASSERT_TRUE(h.Start(kEmail));  // the keyring lost the entry
    EXPECT_EQ(h.TextOf("LoginPassField"), "");
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.notification().Description, "Invalid input parameters");
    // The single line is the service's refusal; a missing entry is not logged as an error of the
    // store.
    EXPECT_TRUE(h.ErrorLines() == std::vector<std::string>{"Invalid input parameters"});
}

// Requests are not serialised: each reply is handled in full when it arrives.
TEST(SlowBackend, ASecondPressSendsASecondLoginAndEachReplyIsHandled) {
    AccountsHarness h;
    h.server.AddPlayer(kEmail, kPassword);
    ASSERT_TRUE(h.Start());
    // Set after the start, which sent no login because none was stored. The delay keeps the first
    // request out while the second is sent.
    SetFault(h, "LoginWithEmailAddress=delay:150");
    h.Type("LoginEmailField", kEmail);
    h.Type("LoginPassField", kPassword);
    h.accounts().Login();
    // No frame runs between the two calls, so the form still holds its texts and both requests
    // carry the same login.
    h.accounts().Login();
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.server.RequestCount("LoginWithEmailAddress"), 2);
    EXPECT_TRUE(h.app->backend().IsClientLoggedIn());
    // The second reply comes after the first cleared the form: the login it stores is still the
    // one that was sent, not an empty one.
    EXPECT_EQ(h.StoredEmail(), kEmail);
    // Had the second reply stored what the form holds by then, this would be an empty string.
    EXPECT_EQ(h.StoredPassword(), kPassword);
    EXPECT_TRUE(h.ErrorLines().empty()) << h.ErrorLines().front();
}

// Logout does not call back a request that is already out. The session is closed at once, and the
// late reply then opens one, shows the menu and stores the login again.
TEST(SlowBackend, ALogoutBeforeTheLoginReplyIsOvertakenByThatReply) {
    AccountsHarness h;
    h.server.AddPlayer(kEmail, kPassword);
    ASSERT_TRUE(h.Start());
    SetFault(h, "LoginWithEmailAddress=delay:150");
    h.Type("LoginEmailField", kEmail);
    h.Type("LoginPassField", kPassword);
    h.accounts().Login();
    h.accounts().Logout();
    // Checked before any frame runs, so the reply cannot have been handled yet.
    EXPECT_FALSE(h.app->backend().IsClientLoggedIn());
    ASSERT_TRUE(h.Settle());
    // The reply that came after is a login like any other.
    EXPECT_TRUE(h.app->backend().IsClientLoggedIn());
    EXPECT_TRUE(h.Find("MenuPage")->activeSelf());
    EXPECT_EQ(h.StoredEmail(), kEmail);
    // One login was sent, and its late reply is counted once.
    EXPECT_EQ(h.server.Statistic(kEmail, "LoginCounts"), 1);
}

}  // namespace
}  // namespace zarvo::test
