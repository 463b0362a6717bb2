/*
 * Checks the static Report call, which puts a title and a description on a sliding notification
 * through the holder created last. The fixture builds a notification that starts switched off,
 * points a holder at it and moves a manual clock to watch it open and close. The tests cover a
 * switched-off holder, a second report that shares the running three-second timer, a fresh timer
 * after closing, and the handover to a later holder.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Managers/SlidingNotifyManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/SlidingNotification.h"

namespace zarvo::test {
namespace {

using Holder = zarvo::SlidingNotifyManager;
using ui::kit::SlidingNotification;

// One notification with its two labels, on a manual clock, and a holder pointing at it.
struct SlidingNotifyManager : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine engine{clock};

    struct Notice {
        SlidingNotification* note = nullptr;
        ui::Text* title = nullptr;
        ui::Text* description = nullptr;
        engine::Object& object() const { return note->gameObject(); }
    };

    Notice MakeNotice(const std::string& name) {
        auto& object = engine.CreateRoot(name);
        Notice n;
        n.note = &object.AddComponent<SlidingNotification>();
        n.title = &object.AddChild("title").AddComponent<ui::Text>();
        n.description = &object.AddChild("description").AddComponent<ui::Text>();
        n.note->titleLabel = n.title;
        n.note->descriptionLabel = n.description;
        // Switched off once its labels are connected, so the notification is complete but hidden
        // until a report opens it.
        object.SetActive(false);
        return n;
    }
    // The holder publishes itself without waiting for a frame, so making another one is enough to
    // redirect the reports that follow.
    Holder& MakeHolder(const Notice& notice) {
        auto& holder = engine.CreateRoot("holder").AddComponent<Holder>();
        holder.notificationManager = notice.note;
        return holder;
    }
    // Time passes in one jump followed by a single frame, whatever the length, so a timer is
    // looked at only at the end of each step.
    void Tick(double seconds) {
        clock.AdvanceSeconds(seconds);
        engine.Frame();
    }

    // Declared after the engine and before the holder, since members are initialized in this order
    // and MakeHolder reads the notice.
    Notice notice = MakeNotice("notification");
    Holder& holder = MakeHolder(notice);
};

TEST_F(SlidingNotifyManager, PublishesItselfAtCreationAndStaysPublishedWhileSwitchedOff) {
    EXPECT_EQ(Holder::instance.get(), &holder);
    // Reports go through the static instance, so they have to work although the holder's own
    // object is inactive.
    holder.gameObject().SetActive(false);
    Tick(0.1);
    EXPECT_EQ(Holder::instance.get(), &holder);
    Holder::Report("Saved", "still reaches the notification");
    EXPECT_EQ(notice.title->text(), "Saved");
}

TEST_F(SlidingNotifyManager, ReportFillsRefreshesAndOpensTheNotification) {
    Holder::Report("Error", "Couldn't write content.");
    EXPECT_EQ(notice.note->Title, "Error");
    EXPECT_EQ(notice.note->Description, "Couldn't write content.");
    EXPECT_EQ(notice.title->text(), "Error");
    EXPECT_EQ(notice.description->text(), "Couldn't write content.");
    EXPECT_TRUE(notice.note->isOn());
    EXPECT_TRUE(notice.object().activeInHierarchy());
}

TEST_F(SlidingNotifyManager, ASecondReportShowsAtOnceAndClosesOnTheFirstReportsTimer) {
    Holder::Report("One", "first");
    // The second report comes at 1.0 s. A restarted timer would close the notification at 4.0 s,
    // so being open at 2.9 s and closed at 3.0 s shows that the first timer kept running.
    Tick(1.0);
    Holder::Report("Two", "second");
    EXPECT_EQ(notice.title->text(), "Two");
    EXPECT_EQ(notice.description->text(), "second");
    EXPECT_TRUE(notice.note->isOn());
    Tick(1.9);
    EXPECT_TRUE(notice.note->isOn()) << "2.9 s after the first report";
    Tick(0.1);
    EXPECT_FALSE(notice.note->isOn()) << "3 s after the first report, 2 s after the second";
    EXPECT_EQ(notice.title->text(), "Two");
}

TEST_F(SlidingNotifyManager, AReportAfterItClosedOpensItAgainWithAFreshTimer) {
    Holder::Report("One", "first");
    // The first step reaches the closing time and the second leaves time for the object to be
    // switched off, so the next report has to activate it again.
    Tick(3.0);
    Tick(1.0);
    ASSERT_FALSE(notice.object().activeSelf());
    Holder::Report("Two", "second");
    EXPECT_TRUE(notice.note->isOn());
    EXPECT_TRUE(notice.object().activeSelf());
    EXPECT_EQ(notice.title->text(), "Two");
    // Counted from the second report: still open at 2.9 s, closed at 3.0 s.
    Tick(2.9);
    EXPECT_TRUE(notice.note->isOn());
    Tick(0.1);
    EXPECT_FALSE(notice.note->isOn());
}

TEST_F(SlidingNotifyManager, AHolderMadeLaterTakesOverEveryLaterReport) {
    // The first holder still exists and still points at its own notification, which must stay
    // blank and closed from here on.
    Notice second = MakeNotice("second notification");
    Holder& later = MakeHolder(second);
    EXPECT_EQ(Holder::instance.get(), &later);

    Holder::Report("Later", "goes to the second");
    EXPECT_EQ(second.title->text(), "Later");
    EXPECT_TRUE(second.note->isOn());
    EXPECT_EQ(notice.title->text(), "");
    EXPECT_FALSE(notice.note->isOn());

    Holder::Report("Again", "still the second");
    EXPECT_EQ(second.title->text(), "Again");
    EXPECT_EQ(notice.title->text(), "");
}

}  // namespace
}  // namespace zarvo::test
