/*
 * Checks that statistics and user data travel both ways. The server is seeded or inspected
 * directly, while the client does the reading and writing over HTTP, so a mistake in either
 * direction is not hidden by the other. Refused updates are followed by a look at the server, to
 * show that nothing was stored.
 */
#include <gtest/gtest.h>

#include "tests/integration/backend/LiveBackend.h"

namespace zarvo::backend {
namespace {

// A missing name gives nullopt, which keeps "never set" apart from a stored 0.
std::optional<std::int32_t> Find(const std::vector<StatisticValue>& statistics,
                                 const std::string& name) {
    for (const auto& s : statistics)
        if (s.StatisticName == name) return s.Value;
    return std::nullopt;
}

TEST_F(LiveBackendTest, StatisticsRoundTrip) {
    server.AddPlayer(kEmail, kPassword);
    server.SetStatistic(kEmail, "Wins", 15);
    LogIn();

    std::vector<StatisticValue> statistics;
    // Run twice below. A successful read replaces the whole list, so nothing from the first read
    // can satisfy the checks after the second.
    const auto read = [&] {
        return Await([&](auto ok, auto fail) {
            backend->GetPlayerStatistics(
                [&, ok](const auto& s) {
                    statistics = s;
                    ok();
                },
                fail);
        });
    };
    ASSERT_TRUE(read()) << error.GenerateErrorReport();
    EXPECT_EQ(Find(statistics, "Wins"), 15);
    EXPECT_EQ(Find(statistics, "Points"), std::nullopt);

    ASSERT_TRUE(Await([&](auto ok, auto fail) {
        // Points is sent without a version and Wins with version 0; both forms have to be accepted
        // in one update.
        backend->UpdatePlayerStatistics({{"Points", 600, std::nullopt}, {"Wins", 16, 0u}}, ok,
                                        fail);
    })) << error.GenerateErrorReport();
    EXPECT_EQ(server.Statistic(kEmail, "Points"), 600);
    EXPECT_EQ(server.Statistic(kEmail, "Wins"), 16);

    ASSERT_TRUE(read());
    EXPECT_EQ(Find(statistics, "Points"), 600);
    EXPECT_EQ(Find(statistics, "Wins"), 16);

    // Refused as a whole: a version that was never issued, a name given twice.
    EXPECT_FALSE(Await([&](auto ok, auto fail) {
        backend->UpdatePlayerStatistics({{"Points", 1, std::nullopt}, {"Wins", 1, 7u}}, ok, fail);
    }));
    EXPECT_EQ(error.ErrorName, "StatisticVersionInvalid");
    EXPECT_FALSE(Await([&](auto ok, auto fail) {
        backend->UpdatePlayerStatistics({{"Points", 1, std::nullopt}, {"Points", 2, std::nullopt}},
                                        ok, fail);
    }));
    EXPECT_EQ(error.ErrorName, "DuplicateStatisticName");
    // Still 600, not 1 or 2. The Points entry of the first refused update was valid by itself, so
    // this shows that one bad entry holds back its neighbours too.
    EXPECT_EQ(server.Statistic(kEmail, "Points"), 600);
}

TEST_F(LiveBackendTest, TheTitleSettingCanForbidClientStatistics) {
    server.AddPlayer(kEmail, kPassword);
    server.SetAllowClientStatistics(false);
    LogIn();
    EXPECT_FALSE(Await([&](auto ok, auto fail) {
        backend->UpdatePlayerStatistics({{"Points", 600, std::nullopt}}, ok, fail);
    }));
    // The same code as the clientstatsnotallowed fault gives, reached here through the server's
    // own setting.
    EXPECT_EQ(error.ErrorCode, 1082);
    EXPECT_EQ(
        error.GenerateErrorReport(),
        "This API must be enabled for client access in the Game Manager API Features settings");
    // No value at all, not 0: the refused update did not create the statistic.
    EXPECT_EQ(server.Statistic(kEmail, "Points"), std::nullopt);
}

TEST_F(LiveBackendTest, UserDataIsAddedToWhatIsThere) {
    server.AddPlayer(kEmail, kPassword);
    LogIn();
    ASSERT_TRUE(Await([&](auto ok, auto fail) {
        backend->UpdateUserData({{"Theme", "Dark"}, {"Lang", "en"}}, ok, fail);
    })) << error.GenerateErrorReport();
    ASSERT_TRUE(Await([&](auto ok, auto fail) {
        // Only Theme is named, so Lang has to survive from the first update. The quotes in the
        // value check that it is escaped on the way out and restored on arrival.
        backend->UpdateUserData({{"Theme", "Light \"warm\""}}, ok, fail);
    }));
    EXPECT_EQ(server.UserData(kEmail, "Theme"), "Light \"warm\"");
    EXPECT_EQ(server.UserData(kEmail, "Lang"), "en");
}

}  // namespace
}  // namespace zarvo::backend
