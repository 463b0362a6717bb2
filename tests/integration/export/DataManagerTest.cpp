// The statistics writer against the stand-in backend over the real transport: what it reads,
// what it sends, what it logs, and what it does when the service refuses or the player goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/integration/export/LiveAccount.h"

namespace zarvo::test {
namespace {

using Texts = std::vector<std::string>;
constexpr const char* kStat = "PresentationExportCounts";

using Update = std::vector<std::pair<std::string, std::int64_t>>;

// The statistics of the last update sent, as name and value, in order.
Update LastUpdate(const LiveAccount& live) {
    Update out;
    const auto body = nlohmann::json::parse(live.server.LastRequestBody("UpdatePlayerStatistics"),
                                            nullptr, false);
    if (body.is_object() && body.contains("Statistics"))
        for (const auto& s : body["Statistics"])
            out.emplace_back(s.value("StatisticName", ""), s.value("Value", 0LL));
    return out;
}

// Each test gets a LiveAccount of its own, so its statistics, request counts and log all start
// afresh.
struct DataManagerTest : ::testing::Test {
    LiveAccount live;

    // live.app is null when the server could not start. A fatal failure in SetUp keeps gtest from
    // running the test body, which dereferences it.
    void SetUp() override { ASSERT_TRUE(live.app) << "the stand-in backend did not start"; }
    void LogIn() { ASSERT_TRUE(live.LogIn()); }
    int Sent(const char* call) const { return live.server.RequestCount(call); }
};

TEST_F(DataManagerTest, LoggedOutEveryWriteIsRefusedBeforeAnythingIsSent) {
    const auto from = live.Mark();
    live.data().IncrementPlayerStatistics(kStat, 1);
    live.data().UpdatePlayerStatistics(kStat, 3);
    live.data().UpdateUserData("Theme", "Dark");
    ASSERT_TRUE(live.Settle());
    EXPECT_EQ(live.TextsSince(from), (Texts{"You are not logged in!", "You are not logged in!",
                                            "You are not logged in!"}));
    EXPECT_EQ(live.ErrorLines().size(), 3u);
    for (const auto call : {"GetPlayerStatistics", "UpdatePlayerStatistics", "UpdateUserData"})
        EXPECT_EQ(Sent(call), 0) << call;
    EXPECT_FALSE(live.notification().isOn());
}

TEST_F(DataManagerTest, AStatisticThePlayerLacksIsCreatedWithTheBareValue) {
    live.server.SetStatistic(kAccountEmail, "Wins", 9);
    // Names are told apart by case, as the service does.
    live.server.SetStatistic(kAccountEmail, "presentationexportcounts", 7);
    LogIn();
    const auto from = live.Mark();
    // The read lists two other statistics and neither matches, so the update must carry 3 itself;
    // a match that ignored case would send 7 + 3 = 10.
    live.data().IncrementPlayerStatistics(kStat, 3);
    ASSERT_TRUE(live.Settle());
    // The first text is logged once the update has been handed over, the second when its answer
    // arrives.
    EXPECT_EQ(live.TextsSince(from), (Texts{"Statistic Created!", "Statistics Updated!"}));
    EXPECT_EQ(Sent("GetPlayerStatistics"), 1);
    EXPECT_EQ(Sent("UpdatePlayerStatistics"), 1);
    EXPECT_EQ(LastUpdate(live), (Update{{kStat, 3}}));
    EXPECT_EQ(live.server.Statistic(kAccountEmail, kStat), 3);
    EXPECT_EQ(live.server.Statistic(kAccountEmail, "presentationexportcounts"), 7);
    EXPECT_EQ(live.server.Statistic(kAccountEmail, "Wins"), 9);
}

TEST(DataManagerIncrement, AStatisticThePlayerHasIsIncrementedWhereverItIsListed) {
    // The service lists statistics by name, so the neighbours decide where it stands.
    struct Case {
        const char* where;
        std::vector<std::string> others;
    } cases[] = {
        {"first", {"Xp", "Zed"}}, {"middle", {"Alpha", "Zed"}}, {"last", {"Alpha", "Beta"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        LiveAccount live;
        ASSERT_TRUE(live.app);
        live.server.SetStatistic(kAccountEmail, kStat, 40);
        for (const auto& other : c.others) live.server.SetStatistic(kAccountEmail, other, 5);
        ASSERT_TRUE(live.LogIn());
        const auto from = live.Mark();
        live.data().IncrementPlayerStatistics(kStat, 2);
        ASSERT_TRUE(live.Settle());
        EXPECT_EQ(live.TextsSince(from), (Texts{"Statistics Incremented!", "Statistics Updated!"}));
        EXPECT_EQ(live.server.RequestCount("GetPlayerStatistics"), 1);
        EXPECT_EQ(live.server.RequestCount("UpdatePlayerStatistics"), 1);
        EXPECT_EQ(LastUpdate(live), (Update{{kStat, 42}}));
        EXPECT_EQ(live.server.Statistic(kAccountEmail, kStat), 42);
        for (const auto& other : c.others)
            EXPECT_EQ(live.server.Statistic(kAccountEmail, other), 5) << other;
    }
}

// One more than 2147483647 would wrap to -2147483648 in 32 bits. The sum is capped instead, and
// the update still goes out, with no error logged. LastUpdate keeps 64-bit values, so a sum sent
// past the limit would show up here too.
TEST_F(DataManagerTest, ASumPastTheLargestValueStaysAtIt) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    live.server.SetStatistic(kAccountEmail, kStat, kMax);
    LogIn();
    live.data().IncrementPlayerStatistics(kStat, 1);
    ASSERT_TRUE(live.Settle());
    EXPECT_EQ(LastUpdate(live), (Update{{kStat, kMax}}));
    EXPECT_EQ(live.server.Statistic(kAccountEmail, kStat), kMax);
    EXPECT_TRUE(live.ErrorLines().empty());
}

TEST_F(DataManagerTest, RefusalsAreLoggedWithTheServicesMessage) {
    struct Case {
        const char* fault;
        std::string message;
        bool readFails;
    } cases[] = {
        {"GetPlayerStatistics=status:500", "An internal server error occurred", true},
        {"GetPlayerStatistics=throttled:3",
         "The client has exceeded the maximum API request rate and is being throttled", true},
        {"UpdatePlayerStatistics=clientstatsnotallowed",
         "This API must be enabled for client access in the Game Manager API Features settings",
         false},
        {"UpdatePlayerStatistics=throttled",
         "The client has exceeded the maximum API request rate and is being throttled", false},
    };
    live.server.SetStatistic(kAccountEmail, kStat, 4);
    LogIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_TRUE(live.SetFault(c.fault));
        const int updatesBefore = Sent("UpdatePlayerStatistics");
        const auto from = live.Mark();
        const auto errorsBefore = live.ErrorLines().size();
        live.data().IncrementPlayerStatistics(kStat, 1);
        ASSERT_TRUE(live.Settle());
        const auto errors = live.ErrorLines();
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        EXPECT_EQ(errors.back(), c.message);
        if (c.readFails) {
            EXPECT_EQ(live.TextsSince(from), Texts{c.message});
            EXPECT_EQ(Sent("UpdatePlayerStatistics"), updatesBefore)
                << "updated after a failed read";
        } else {
            EXPECT_EQ(live.TextsSince(from), (Texts{"Statistics Incremented!", c.message}));
        }
        EXPECT_EQ(live.server.Statistic(kAccountEmail, kStat), 4);
        live.server.ClearFaults();
    }
}

TEST_F(DataManagerTest, ALogoutBeforeTheReadsReplyStopsTheUpdateAtItsGuard) {
    struct Case {
        const char* name;
        bool has;
        const char* after;
    } cases[] = {{"has it", true, "Statistics Incremented!"},
                 {"lacks it", false, "Statistic Created!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* name = c.has ? "Slides" : "Decks";
        if (c.has) live.server.SetStatistic(kAccountEmail, name, 2);
        LogIn();
        const int readsBefore = Sent("GetPlayerStatistics");
        const auto from = live.Mark();
        live.data().IncrementPlayerStatistics(name, 1);
        live.app->backend().ForgetAllCredentials();  // the read is already on its way
        ASSERT_TRUE(live.Settle());
        EXPECT_EQ(Sent("GetPlayerStatistics"), readsBefore + 1);
        EXPECT_EQ(live.TextsSince(from), (Texts{"You are not logged in!", c.after}));
        EXPECT_EQ(Sent("UpdatePlayerStatistics"), 0);
        EXPECT_EQ(live.server.Statistic(kAccountEmail, name),
                  c.has ? std::optional<std::int32_t>(2) : std::nullopt);
    }
}

TEST_F(DataManagerTest, AnIncrementOutlivesTheManagerThatSentIt) {
    live.server.SetStatistic(kAccountEmail, kStat, 6);
    LogIn();
    const auto from = live.Mark();
    live.data().IncrementPlayerStatistics(kStat, 1);
    live.app->engine().Destroy(live.data());  // gone before the read's reply
    ASSERT_TRUE(live.Settle());
    EXPECT_FALSE(DataManager::Instance) << "the manager really went";
    EXPECT_EQ(live.TextsSince(from), (Texts{"Statistics Incremented!", "Statistics Updated!"}));
    EXPECT_EQ(live.server.Statistic(kAccountEmail, kStat), 7);
}

TEST_F(DataManagerTest, UserDataSuccessIsLoggedAndAFailureNotified) {
    LogIn();
    auto from = live.Mark();
    live.data().UpdateUserData("Theme", "Dark");
    ASSERT_TRUE(live.Settle());
    EXPECT_EQ(live.TextsSince(from), Texts{"Data Updated!"});
    EXPECT_EQ(live.server.UserData(kAccountEmail, "Theme"), "Dark");
    EXPECT_FALSE(live.notification().isOn());

    ASSERT_TRUE(live.SetFault("UpdateUserData=status:503"));
    from = live.Mark();
    live.data().UpdateUserData("Theme", "Light");
    ASSERT_TRUE(live.Settle());
    // A failed user data write leaves no log line and reaches the player as a notification, the
    // reverse of the statistics calls above.
    EXPECT_TRUE(live.TextsSince(from).empty());
    EXPECT_TRUE(live.notification().isOn());
    EXPECT_EQ(live.notification().Title, "Error");
    EXPECT_EQ(live.notification().Description, "The service is currently unavailable");
    // The refused "Light" did not replace the value stored by the first write.
    EXPECT_EQ(live.server.UserData(kAccountEmail, "Theme"), "Dark");
}

}  // namespace
}  // namespace zarvo::test
