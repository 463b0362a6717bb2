// The SDK stand-in's behaviour as the settings describe it.
#include <gtest/gtest.h>

#include "platform/ads/StandInScript.h"
#include "platform/config/Settings.h"

namespace zarvo::ads {
namespace {

using Outcome = FormatScript::Outcome;

TEST(StandInScript, TheDefaultsShowTheFormAndLoadEveryFormat) {
    std::string error;
    const StandInScript s = FromSettings(config::Settings{}, &error);
    // An empty error means that every setting could be read.
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.consentStatus, ConsentStatus::Required);
    EXPECT_EQ(s.formChoice, StandInScript::Choice::Ask);
    EXPECT_FALSE(s.updateError);
    EXPECT_FALSE(s.formError);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        EXPECT_EQ(s.of(f).outcome, Outcome::Loads);
    EXPECT_TRUE(s.showableOnce);
    EXPECT_EQ(s.reward.Type, "coins");
    EXPECT_EQ(s.reward.Amount, 10);
}

// Each value differs from the default checked above, and the three formats get three different
// outcomes, so a setting that is ignored or lands in another's field shows up.
TEST(StandInScript, EverySettingSteersItsPart) {
    config::Settings in;
    in.adsConsentStatus = "not-required";
    in.adsConsentChoice = "refuse";
    in.adsConsentUpdateError = "offline";
    in.adsConsentFormError = "no form";
    in.adsInterstitialLoad = "fails";
    // The part after the colon is a delay: this reads as outcome Neither with delayMs 250.
    in.adsRewardedLoad = "neither:250";
    in.adsAppOpenLoad = "twice";
    // Read as a word: "no" turns it off, while "1" is refused in the next test.
    in.adsShowableOnce = "no";
    in.adsRewardType = "gems";
    in.adsRewardAmount = "2.5";
    std::string error;
    const StandInScript s = FromSettings(in, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.consentStatus, ConsentStatus::NotRequired);
    EXPECT_EQ(s.formChoice, StandInScript::Choice::Refuse);
    // Stops the test here when no error is set, since the next line dereferences it.
    ASSERT_TRUE(s.updateError);
    EXPECT_EQ(s.updateError->message, "offline");
    ASSERT_TRUE(s.formError);
    EXPECT_EQ(s.formError->message, "no form");
    EXPECT_EQ(s.interstitial.outcome, Outcome::Fails);
    EXPECT_EQ(s.rewarded.outcome, Outcome::Neither);
    EXPECT_EQ(s.rewarded.delayMs, 250);
    EXPECT_EQ(s.appOpen.outcome, Outcome::Twice);
    EXPECT_FALSE(s.showableOnce);
    EXPECT_EQ(s.reward.Type, "gems");
    // 2.5 has an exact binary form, so plain equality holds.
    EXPECT_EQ(s.reward.Amount, 2.5);
}

TEST(StandInScript, AValueThatDoesNotReadIsNamedAndItsDefaultKept) {
    const struct {
        // A pointer to member lets one loop spoil a different setting for each row while the rest
        // keep their defaults.
        std::string config::Settings::*field;
        const char* value;
        // The hyphenated option name the message must contain, not the name of the field.
        const char* named;
    } cases[] = {
        {&config::Settings::adsConsentStatus, "maybe", "ads-consent-status"},
        {&config::Settings::adsConsentChoice, "yes", "ads-consent-choice"},
        {&config::Settings::adsInterstitialLoad, "sometimes", "ads-interstitial-load"},
        {&config::Settings::adsRewardedLoad, "loads:-5", "ads-rewarded-load"},
        {&config::Settings::adsAppOpenLoad, "loads:soon", "ads-app-open-load"},
        {&config::Settings::adsShowableOnce, "1", "ads-showable-once"},
        {&config::Settings::adsRewardAmount, "ten", "ads-reward-amount"},
    };
    for (const auto& c : cases) {
        config::Settings in;
        in.*c.field = c.value;
        std::string error;
        const StandInScript s = FromSettings(in, &error);
        // Looks for the name anywhere in the message, so its wording can change freely.
        EXPECT_NE(error.find(c.named), std::string::npos) << c.value << ": " << error;
        // For the first and last rows these are the defaults of the refused settings themselves;
        // for the rows between they show that other settings are undisturbed.
        EXPECT_EQ(s.consentStatus, ConsentStatus::Required);
        EXPECT_EQ(s.reward.Amount, 10);
    }
}

}  // namespace
}  // namespace zarvo::ads
