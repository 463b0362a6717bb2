// A finished export counts itself on the player's record, once; without a player the file is
// still saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/integration/export/LiveAccount.h"

namespace zarvo::test {
namespace {

constexpr const char* kStat = "PresentationExportCounts";

struct ExportCountTest : ::testing::Test {
    LiveAccount live;

    void SetUp() override {
        ASSERT_TRUE(live.app) << "the stand-in backend did not start";
        live.Deck(2);
    }
    // Runs one export to its end and until its count has had its answer.
    void Export() {
        // SaveAsPDF only starts the export; the frames run below carry it to its end.
        live.exporter().SaveAsPDF();
        ASSERT_TRUE(live.exporter().exporting());
        // Half a second of app time per step, against the default 0.1, gets through the export's
        // waits in fewer frames.
        ASSERT_TRUE(live.RunUntil([&] { return !live.exporter().exporting(); }, 0.5));
        // The count goes out as a read and then an update, so the statistic is final only after
        // both answers.
        ASSERT_TRUE(live.Settle());
        ASSERT_FALSE(live.exporter().lastSavedPath().empty()) << "the export failed";
    }
    // Counts over the whole log, not since a mark, so the totals in a test cover all its exports
    // so far.
    int Count(const std::string& text) const {
        const auto texts = live.TextsSince();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
};

TEST_F(ExportCountTest, EachExportOfALoggedInPlayerCountsOnce) {
    ASSERT_TRUE(live.LogIn());
    Export();
    EXPECT_EQ(live.server.Statistic(kAccountEmail, kStat), 1);
    EXPECT_EQ(live.server.RequestCount("GetPlayerStatistics"), 1);
    EXPECT_EQ(live.server.RequestCount("UpdatePlayerStatistics"), 1);
    EXPECT_EQ(Count("Statistic Created!"), 1);

    Export();
    // The first export found no statistic and created it with 1; the second read that 1 and sent 1
    // + 1 = 2.
    EXPECT_EQ(live.server.Statistic(kAccountEmail, kStat), 2);
    EXPECT_EQ(live.server.RequestCount("UpdatePlayerStatistics"), 2);
    EXPECT_EQ(Count("Statistics Incremented!"), 1);
    EXPECT_EQ(Count("Statistics Updated!"), 2);
    EXPECT_TRUE(live.ErrorLines().empty());
}

TEST_F(ExportCountTest, ALoggedOutExportIsSavedAndNotCounted) {
    Export();
    EXPECT_TRUE(std::filesystem::exists(live.exporter().lastSavedPath()));
    EXPECT_EQ(std::filesystem::path(live.exporter().lastSavedPath()).parent_path(),
              live.dataFolder());
    EXPECT_EQ(live.ErrorLines(), std::vector<std::string>{"You are not logged in!"});
    EXPECT_EQ(live.server.RequestCount("GetPlayerStatistics"), 0);
    EXPECT_EQ(live.server.RequestCount("UpdatePlayerStatistics"), 0);
    EXPECT_EQ(live.server.Statistic(kAccountEmail, kStat), std::nullopt);
}

}  // namespace
}  // namespace zarvo::test
