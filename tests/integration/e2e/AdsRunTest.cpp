// The built program, headless and offline: the consent form comes up at start, the user consents,
// the three full-screen ads load, and the user shows and closes ads through the host's actions.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/integration/e2e/ProgramRun.h"

namespace zarvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Where each text first appears in `log`, in order; npos for one that does not follow the one
// before it.
std::vector<std::size_t> InOrder(const std::string& log, const std::vector<std::string>& texts) {
    std::vector<std::size_t> at;
    std::size_t from = 0;
    for (const auto& t : texts) {
        const std::size_t found = log.find(t, from);
        at.push_back(found);
        if (found == std::string::npos) break;
        from = found + t.size();
    }
    return at;
}

class AdsRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(ProgramPath()))
            FAIL() << ProgramPath() << " is missing: build the zarvo target too";
    }
};

TEST_F(AdsRunTest, PassesTheConsentFormLoadsTheThreeAdsAndShowsTheInterstitial) {
    const RunResult run =
        RunInFreshHome({"--headless", "--do=wait ConsentForm", "--do=press ConsentAgreeButton",
                        "--do=ad ShowInterstitialAd", "--do=wait FullScreenAdWindow",
                        "--do=press AdCloseButton", "--do=frames 2"},
                       20s);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto at = InOrder(run.errors, {"Loading interstitial ad.", "Loading rewarded ad.",
                                         "Loading app open ad.", "Showing interstitial ad."});
    ASSERT_EQ(at.size(), 4u) << run.errors;
    EXPECT_NE(at.back(), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Interstitial ad loaded with response: "), std::string::npos);
    EXPECT_NE(run.errors.find("Expiration Time: "), std::string::npos);
    EXPECT_EQ(run.errors.find("[error]"), std::string::npos) << run.errors;
}

// Watching the rewarded ad to its end (its countdown on the fast clock) and closing it pays.
TEST_F(AdsRunTest, ARewardedAdWatchedToItsEndGrantsItsReward) {
    const RunResult run =
        RunInFreshHome({"--headless", "--ads-consent-status=not-required",
                        "--ads-reward-amount=2.5", "--do=ad ShowRewardedAd",
                        "--do=wait AdRewardReady", "--do=press AdCloseButton", "--do=frames 2"},
                       20s);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("Loading app open ad."), run.errors.rfind("Loading app open ad."))
        << "one start, one load each";
    EXPECT_NE(run.errors.find("Rewarded ad granted a reward: 2.5 coins"), std::string::npos)
        << run.errors;
}

// Refusing: nothing loads, and a show request says so.
TEST_F(AdsRunTest, RefusingConsentLoadsNoAd) {
    const RunResult run =
        RunInFreshHome({"--headless", "--do=wait ConsentForm", "--do=press ConsentRefuseButton",
                        "--do=ad ShowAppOpenAd"},
                       20s);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("Loading "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("App open ad is not ready yet."), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace zarvo::test
