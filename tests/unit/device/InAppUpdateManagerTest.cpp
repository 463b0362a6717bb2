/*
 * Checks the component that asks the store for an update at start, runs the immediate flow when
 * there is one and completes it afterwards, all spread over frames. Answers go into store.answers
 * before Start(), since that call already runs the first frame; the tests then run frames and
 * compare the store's record with the captured log. The store outlives each run, so tests that
 * start the component repeatedly compare against earlier counts. The last test covers the parser
 * for textual store answers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Managers/InAppUpdateManager.h"
#include "tests/unit/device/DeviceFixture.h"

namespace zarvo::test {
namespace {

using store::Takes;
using Lines = std::vector<LogLine>;

class InAppUpdate : public DeviceFixture {
  protected:
    InAppUpdateManager& Start() { return Launch<InAppUpdateManager>(); }
};

TEST_F(InAppUpdate, AnAvailableUpdateRunsTheImmediateFlowAndCompletesIt) {
    store.answers.availability = 2;
    store.answers.update = Takes::Frames(5);
    auto& manager = Start();
    EXPECT_EQ(store.asked().checks, 1);
    // The update takes five frames, so after four its window is still open and the state between
    // request and completion can be checked.
    Frames(4);
    EXPECT_EQ(log.lines(), Lines{Plain("Update is available, starting update flow.")});
    ASSERT_EQ(store.asked().updates, 1);
    EXPECT_EQ(store.asked().updateOptions[0].kind, store::UpdateKind::Immediate);
    EXPECT_FALSE(store.asked().updateOptions[0].allowAssetPackDeletion);
    EXPECT_TRUE(store.windowShown()) << "the store shows its flow";
    EXPECT_EQ(store.asked().completions, 0) << "completion waits for the request";
    Frames(10);
    EXPECT_FALSE(store.windowShown());
    EXPECT_EQ(store.asked().completions, 1);
    EXPECT_EQ(store.pending(), 0u);
    EXPECT_EQ(log.lines().size(), 1u) << "a completion without error writes nothing";
    ASSERT_TRUE(manager.appUpdateInfo);
    EXPECT_EQ(manager.appUpdateInfo->availability, store::UpdateAvailability::UpdateAvailable);
}

// 0, 1 and 3 are kept, but a later start ends without completing.
TEST_F(InAppUpdate, NoUpdateIsLoggedKeptAndAControlStartEndsWithoutCompletion) {
    // These are the availability values other than 2, the one that starts a flow by itself.
    for (int availability : {0, 1, 3}) {
        SCOPED_TRACE(availability);
        log.Clear();
        store.answers.availability = availability;
        // A copy, not a reference: the store's counters keep rising through the loop, and the
        // checks below need the values from before this run.
        const auto before = store.asked();
        auto& manager = Start();
        Frames(5);
        EXPECT_EQ(log.lines(), Lines{Plain("No update available.")});
        ASSERT_TRUE(manager.appUpdateInfo);
        EXPECT_EQ(static_cast<int>(manager.appUpdateInfo->availability), availability);
        EXPECT_EQ(store.asked().updates, before.updates);

        // Both calls do reach the store, as the finished check left its result behind, but neither
        // leads to a completion.
        manager.StartFlexibleUpdate();
        manager.StartImmediateUpdate();
        Frames(5);
        EXPECT_EQ(store.asked().updates, before.updates + 2);
        EXPECT_EQ(store.asked().updateOptions.back().kind, store::UpdateKind::Immediate);
        // The flexible start was called first, so its options are the last but one.
        EXPECT_EQ(store.asked().updateOptions[store.asked().updateOptions.size() - 2].kind,
                  store::UpdateKind::Flexible);
        EXPECT_EQ(store.asked().completions, before.completions);
        EXPECT_EQ(store.pending(), 0u);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(InAppUpdate, AFailedCheckIsLoggedByNameAndBothStartsDoNothing) {
    struct Case {
        int code;
        const char* line;
    };
    const Case cases[] = {
        {6, "Error checking for update: UpdateNotAllowed"},
        {12, "Error checking for update: StoreNotFound"},
        {42, "Error checking for update: UnknownUpdateError(42)"},  // outside the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        log.Clear();
        store.answers.checkError = c.code;
        // An update is on offer in every case, so only the check's error can explain why none
        // starts.
        store.answers.availability = 2;
        const int updates = store.asked().updates;
        auto& manager = Start();
        Frames(5);
        EXPECT_EQ(log.lines(), Lines{Error(c.line)});
        EXPECT_FALSE(manager.appUpdateInfo);
        manager.StartImmediateUpdate();
        manager.StartFlexibleUpdate();
        Frames(5);
        EXPECT_EQ(store.asked().updates, updates);
        // The reference's distance from the array's start is the case's index: the first case
        // expects 1 check in all and the third expects 3. Taking c by value would break this
        // arithmetic.
        EXPECT_EQ(store.asked().checks, 1 + (&c - cases)) << "no retry";
    }
}

TEST_F(InAppUpdate, AStartBeforeTheCheckFinishedDoesNothing) {
    store.answers.availability = 2;
    store.answers.check = Takes::Never();  // the store never answers
    auto& manager = Start();
    manager.StartImmediateUpdate();
    manager.StartFlexibleUpdate();
    Frames(50);  // frames go on: the step waits without blocking
    // One frame from Start() and the fifty run here.
    EXPECT_EQ(engine.frameCount(), 51u);
    EXPECT_EQ(store.asked().updates, 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(InAppUpdate, ACompletionErrorIsLoggedByName) {
    store.answers.availability = 2;
    store.answers.completeError = 10;
    // Five frames alone don't finish this update, because the manual clock stands still until it
    // is moved on by 30 seconds.
    store.answers.update = Takes::Seconds(30);  // by the engine's clock
    Start();
    Frames(5);
    EXPECT_EQ(store.asked().completions, 0);
    clock.AdvanceSeconds(30);
    Frames(5);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(log.lines(), (Lines{Plain("Update is available, starting update flow."),
                                  Error("Error completing update: CancelledByUser")}));
}

TEST_F(InAppUpdate, EachStartAfterAFoundUpdateRunsAFlowOfItsOwn) {
    store.answers.availability = 2;
    auto& manager = Start();
    Frames(5);
    // The automatic immediate flow is the first of the two updates, and this call adds the second,
    // with its own completion.
    manager.StartFlexibleUpdate();
    Frames(200);
    EXPECT_EQ(store.asked().updates, 2);
    EXPECT_EQ(store.asked().completions, 2);
}

TEST(StoreAnswers, ReadsItemsAndRefusesWhatItDoesNotKnow) {
    // Items may be separated by a comma or just a space. A duration needs a unit, s for seconds or
    // f for frames, or the word never.
    auto a = store::ParseStoreAnswers(
        "availability=2, check-error=9 update-takes=2.5s "
        "review-launch-takes=never complete-takes=7f");
    ASSERT_TRUE(a) << a.error();
    EXPECT_EQ(a->availability, 2);
    EXPECT_EQ(a->checkError, 9);
    EXPECT_DOUBLE_EQ(a->update.seconds, 2.5);
    EXPECT_TRUE(a->reviewLaunch.never);
    EXPECT_EQ(a->complete.frames, 7);
    EXPECT_TRUE(store::ParseStoreAnswers(""));
    // Refused are a value out of range, text in place of a number, an unknown name, a duration
    // without a unit, a negative one and a name without a value.
    for (const char* bad : {"availability=4", "check-error=x", "speed=1", "update-takes=3",
                            "update-takes=-1s", "availability"})
        EXPECT_FALSE(store::ParseStoreAnswers(bad)) << bad;
}

}  // namespace
}  // namespace zarvo::test
