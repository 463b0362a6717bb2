// The consent step at start: every road from the consent service's answer to the three loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/Button.h"
#include "tests/unit/components/AdsFixture.h"

namespace zarvo::test {
namespace {

using ads::ConsentStatus;
using Choice = ads::StandInScript::Choice;

// Only the head of a run is compared with these, because the loaded reports follow in the same
// captured lines.
const Lines kLoading{Plain("Loading interstitial ad."), Plain("Loading rewarded ad."),
                     Plain("Loading app open ad.")};

// The base fixture loads no screen by itself, so a test can set the script first. Script must come
// before Run: the manager asks for consent in the first frame after its screen loads.
struct AdsConsent : AdsFixture {
    // Choice::Ask leaves the form on the screen until a button is pressed; the other choices
    // answer it without a window.
    void Script(ConsentStatus status, Choice choice = Choice::Ask) {
        auto s = QuickScript();
        s.consentStatus = status;
        s.formChoice = choice;
        sdk->SetScript(s);
    }
    // The run's lines from the screen's load through every report that follows.
    Lines Run() {
        // LinesOf settles again after the action, and those frames start the manager, so the
        // consent step and the loads fall inside the capture.
        return LinesOf([&] { LoadScreen(); });
    }
    static bool HasLoading(const Lines& lines) {
        // rfind with position 0 matches at the start of the text only: "Loading rewarded ad."
        // counts, "Rewarded ad loaded with response: " does not.
        return std::ranges::any_of(
            lines, [](const LogLine& l) { return l.text.rfind("Loading ", 0) == 0; });
    }
    void Press(const std::string& button) {
        engine::Object* o = Find(button);
        // A failed ASSERT leaves Press only, not the test that called it, but it does keep the
        // null object from being used below.
        ASSERT_NE(o, nullptr) << button << " is not on the screen";
        o->GetComponent<ui::Button>()->Press();
    }
};

// Each status that needs no form starts the SDK at once; the loads start together, in order.
TEST_F(AdsConsent, WithoutAFormTheSdkStartsAndTheThreeLoadsFollowInOrder) {
    for (ConsentStatus status :
         {ConsentStatus::NotRequired, ConsentStatus::Unknown, ConsentStatus::Obtained}) {
        SCOPED_TRACE(static_cast<int>(status));
        Script(status);
        // One SDK serves all three passes and its counts add up, so each pass is judged by the
        // difference.
        const auto before = sdk->counts();
        const Lines lines = Run();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), kLoading);
        EXPECT_EQ(lines.size(), 7u) << "three loaded lines and the expiration time follow";
        const auto after = sdk->counts();
        EXPECT_EQ(after.consentUpdates - before.consentUpdates, 1);
        EXPECT_EQ(after.formsShown - before.formsShown, 0);
        EXPECT_EQ(after.initializations - before.initializations, 1);
        EXPECT_EQ(after.loads - before.loads, 3);
        EXPECT_NE(manager->_interstitialAd, nullptr);
        EXPECT_NE(manager->_rewardedAd, nullptr);
        EXPECT_NE(manager->_appOpenAd, nullptr);
        // The published manager outlives a screen load. Left in place, it would make the next
        // pass's manager a later one, which asks for nothing and loads nothing.
        engine.Destroy(manager->gameObject());
        engine.Frame();
    }
}

TEST_F(AdsConsent, TheFormWaitsForTheUserAndConsentingStartsTheSdk) {
    Script(ConsentStatus::Required);
    EXPECT_EQ(Run(), Lines{}) << "nothing happens while the form is up";
    EXPECT_TRUE(sdk->consentFormShown());
    EXPECT_NE(Find("ConsentForm"), nullptr) << "the form is a window over the screen";
    EXPECT_EQ(sdk->counts().initializations, 0);

    const Lines lines = LinesOf([&] { Press("ConsentAgreeButton"); });
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), kLoading);
    EXPECT_EQ(Find("ConsentForm"), nullptr) << "the form closed";
    EXPECT_EQ(sdk->counts().initializations, 1);
    EXPECT_EQ(sdk->consentStatus(), ConsentStatus::Obtained);
}

TEST_F(AdsConsent, RefusingInTheFormLoadsNothingAndWritesNothing) {
    Script(ConsentStatus::Required);
    Run();
    EXPECT_EQ(LinesOf([&] { Press("ConsentRefuseButton"); }), Lines{});
    EXPECT_EQ(Find("ConsentForm"), nullptr);
    EXPECT_EQ(sdk->counts().initializations, 0);
    EXPECT_EQ(sdk->counts().loads, 0);
    // No load ran, so the three fields are still empty and each show call is refused with its own
    // line.
    EXPECT_EQ(
        LinesOf([&] {
            manager->ShowInterstitialAd();
            manager->ShowRewardedAd();
            manager->ShowAppOpenAd();
        }),
        (Lines{Error("Interstitial ad is not ready yet."), Error("Rewarded ad is not ready yet."),
               Error("App open ad is not ready yet.")}));
}

TEST_F(AdsConsent, AChoiceMadeWithoutTheWindowTakesTheSameRoads) {
    // The scripted choice takes the place of the button press, so the loading lines already come
    // within Run, where Choice::Ask gives none.
    Script(ConsentStatus::Required, Choice::Consent);
    Lines lines = Run();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), kLoading);
}

// The consent service's two errors: one error line each, and the run loads nothing.
TEST_F(AdsConsent, AnUpdateErrorOrAFormErrorWritesExactlyOneErrorLine) {
    {
        auto s = QuickScript();
        s.updateError = ads::AdError{2, "Consent information could not be updated."};
        sdk->SetScript(s);
        // The line joins the error's code and message: code 2 gives "Code 2: " and then the text.
        EXPECT_EQ(Run(), Lines{Error("Code 2: Consent information could not be updated.")});
        EXPECT_EQ(sdk->counts().formsShown, 0);
    }
    // The second block needs a manager that really asks, so the first must be gone before the next
    // screen loads.
    engine.Destroy(manager->gameObject());
    engine.Frame();
    {
        // Starting from a new script drops the update error, which would otherwise end this run
        // before the form's error.
        auto s = QuickScript();
        s.formError = ads::AdError{4, "The form could not load."};
        sdk->SetScript(s);
        const Lines lines = Run();
        EXPECT_EQ(lines, Lines{Error("Code 4: The form could not load.")});
        EXPECT_FALSE(HasLoading(lines));
        EXPECT_EQ(Find("ConsentForm"), nullptr);
    }
    // The counts cover both blocks, since the SDK is the same one throughout.
    EXPECT_EQ(sdk->counts().initializations, 0);
    EXPECT_EQ(sdk->counts().loads, 0);
}

TEST_F(AdsConsent, ASecondScreenWithAnotherManagerAsksNothingAgain) {
    Script(ConsentStatus::NotRequired);
    Run();
    // Run overwrites `manager` with the second screen's one, whose object does not survive, so
    // only this pointer may be used afterwards.
    AdsManager* first = manager;
    const auto before = sdk->counts();
    const Lines lines = Run();  // the next screen brings its own manager
    EXPECT_EQ(lines, Lines{});
    EXPECT_EQ(AdsManager::Instance.get(), first);
    const auto after = sdk->counts();
    EXPECT_EQ(after.consentUpdates, before.consentUpdates);
    EXPECT_EQ(after.initializations, before.initializations);
    EXPECT_EQ(after.loads, before.loads);
}

// The start-up completion is handed to the frame loop: the loads begin there, not on the SDK's
// thread.
TEST_F(AdsConsent, TheLoadsWaitForAFrameAfterTheSdkHasStarted) {
    Script(ConsentStatus::NotRequired);
    // Run would settle, and with it run frames until the loads were through; here the frames are
    // stepped by hand.
    LoadScreen();
    engine.Frame();  // Start: the consent request
    // No frame runs between the flushes, so whatever happens here happens without the frame loop.
    for (int i = 0; i < 3; ++i) sdk->Flush();
    EXPECT_EQ(sdk->counts().initializations, 1);
    EXPECT_EQ(sdk->counts().loads, 0) << "no load from the SDK's thread";
    // The waiting hand-over shows that the completion has arrived, so the zero loads above are not
    // just a start still under way.
    EXPECT_FALSE(engine.handOver().Empty());
    engine.Frame();
    EXPECT_EQ(sdk->counts().loads, 3);
}

}  // namespace
}  // namespace zarvo::test
