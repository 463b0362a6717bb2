/*
 * Follows a notification that opens with a report, closes itself after three seconds and goes
 * inactive once a further quarter-second fade ends. Report sets both texts and then calls Open,
 * which brings them to the labels without a separate refresh. The tests differ in when a second
 * report arrives and in whether the timer runs at all.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/SlidingNotification.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::ui::kit {
namespace {

struct KitSlidingNotification : test::UiFixture {
    engine::Object& object = engine.CreateRoot("notice");
    SlidingNotification& notice = object.AddComponent<SlidingNotification>();
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    Text& title = object.AddChild("title").AddComponent<Text>();
    Text& description = object.AddChild("description").AddComponent<Text>();

    KitSlidingNotification() {
        notice.titleLabel = &title;
        notice.descriptionLabel = &description;
        notice.canvasGroup = &group;
        // Starts hidden, so the first report has to activate the object itself.
        object.SetActive(false);
    }
    void Report(const char* t, const char* d) {
        notice.Title = t;
        notice.Description = d;
        notice.Open();
    }
};

TEST_F(KitSlidingNotification, ShowsForItsTimeThenClosesAndHidesAfterItsFade) {
    Report("Saved", "Your deck is on the device");
    EXPECT_TRUE(object.activeSelf());
    EXPECT_TRUE(notice.isOn());
    EXPECT_EQ(title.text(), "Saved");
    EXPECT_EQ(description.text(), "Your deck is on the device");
    Tick(0.25);
    EXPECT_EQ(group.alpha, 1.f);
    Tick(2.7);
    EXPECT_TRUE(notice.isOn());
    // 0.25 + 2.7 + 0.05 = 3 s since the report; the object stays active because the fade only
    // begins now.
    Tick(0.05);
    EXPECT_FALSE(notice.isOn());
    EXPECT_TRUE(object.activeSelf()) << "fading out";
    Tick(0.25);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(KitSlidingNotification, ASecondReportWhileOpenShowsItsTextsButKeepsTheFirstTimer) {
    Report("One", "first");
    Tick(2.0);
    Report("Two", "second");
    EXPECT_EQ(title.text(), "Two");
    EXPECT_EQ(description.text(), "second");
    // 2 + 1 = 3 s from the first report but only 1 s from the second, so a restarted timer would
    // still show it as on.
    Tick(1.0);
    EXPECT_FALSE(notice.isOn()) << "three seconds after the first report";
}

TEST_F(KitSlidingNotification, AReportAfterItClosedOpensItAgainWithAFreshTimer) {
    Report("One", "first");
    Tick(3.0);
    // A separate frame for the fade, which starts when the timer closes the notice.
    Tick(0.25);
    ASSERT_FALSE(object.activeSelf());
    // Idle time while hidden must not count towards the next report's three seconds.
    Tick(5.0);
    Report("Two", "second");
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(group.alpha, 0.f);
    Tick(2.9);
    EXPECT_TRUE(notice.isOn());
    Tick(0.1);
    EXPECT_FALSE(notice.isOn());
}

TEST_F(KitSlidingNotification, WithoutTheTimerItStaysUntilClosed) {
    // Set before the report, so no timer is started by Open.
    notice.enableTimer = false;
    Report("Pinned", "");
    Tick(60.0);
    EXPECT_TRUE(notice.isOn());
    notice.Close();
    Tick(0.25);
    EXPECT_FALSE(object.activeSelf());
}

}  // namespace
}  // namespace zarvo::ui::kit
