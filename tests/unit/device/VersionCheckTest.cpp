/*
 * Tests the component that probes the network repeatedly and shows or hides an alert window
 * according to the results. HandProbe keeps the callbacks, so a test chooses when, in what order
 * and with what value each probe ends. Build makes the screen and runs the frame that starts the
 * first probe; Seconds then moves the clock and runs one frame. Result 0 means the network works,
 * while 1 and 2 both bring up the alert.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Scripts/VersionCheck.h"
#include "platform/connectivity/ConnectivityProbe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

namespace zarvo::test {
namespace {

using connectivity::ProbeDone;

// A probe the test answers by hand; with `immediate` set it answers inside StartProbe.
class HandProbe : public connectivity::ConnectivityProbe {
  public:
    void StartProbe(ProbeDone done) override {
        // The callback runs before StartProbe returns, so the watch has to cope with a result
        // arriving in the middle of its own call.
        if (immediate) {
            done(*immediate);
            ++started;
            return;
        }
        waiting.push_back(std::move(done));
        ++started;
    }
    void Answer(std::size_t index, int result) {
        // Moved out and erased before the call, because the callback may start another probe and
        // so change the list. Later entries move down by one, and at() throws if no such probe is
        // waiting.
        auto done = std::move(waiting.at(index));
        waiting.erase(waiting.begin() + static_cast<long>(index));
        done(result);
    }
    std::vector<ProbeDone> waiting;
    std::optional<int> immediate;
    int started = 0;
};

class ConnectivityWatch : public ::testing::Test {
  protected:
    void Build(bool windowShown, bool switchesOffAtSetUp = false) {
        engine.facilities().connectivity = &probe;
        engine.LoadScreen([&](engine::Engine& e) {
            engine::Object& canvas = e.CreateRoot("Canvas");
            engine::Object& window = canvas.AddChild("NetworkCheckWindow");
            window.SetActive(windowShown);
            auto& modal = window.AddComponent<ui::kit::ModalWindow>();
            modal.disableOnFirstSetUp = switchesOffAtSetUp;
            modal.windowTitle = engine::Ref<ui::Text>(&window.AddComponent<ui::Text>());
            window.AddChild("Card");  // a window has its layout below it
            windowObject = &window;
            auto& w = e.CreateRoot("Watch").AddComponent<VersionCheck>();
            w.NetworkCheckWindow = engine::Ref<ui::kit::ModalWindow>(&modal);
            watch = &w;
        });
        // This frame starts the first probe. `immediate` must therefore be set before Build if
        // that probe is to answer at once.
        engine.Frame();
    }
    bool shown() const { return windowObject->activeSelf(); }
    ui::kit::ModalWindow& window() const {
        return *windowObject->GetComponent<ui::kit::ModalWindow>();
    }
    // The clock moves first because a frame takes its time from it. Seconds(60) is one frame after
    // a long gap, not sixty frames.
    void Seconds(double s) {
        clock.AdvanceSeconds(s);
        engine.Frame();
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    HandProbe probe;
    // Both pointers only observe objects that the engine owns; `watch` must not be used once its
    // object has been destroyed.
    engine::Object* windowObject = nullptr;
    VersionCheck* watch = nullptr;
    engine::LogCapture log;
};

TEST_F(ConnectivityWatch, AWorkingNetworkNeverShowsTheAlertAndIsProbedEveryTenSeconds) {
    Build(false);
    ASSERT_EQ(probe.started, 1);
    probe.Answer(0, 0);
    for (int i = 1; i <= 3; ++i) {
        // Steps up to the edge of the interval: in the first round the count is still 1 after 9.9
        // s and becomes 2 at 10 s.
        Seconds(9.9);
        EXPECT_EQ(probe.started, i);
        Seconds(0.1);
        ASSERT_EQ(probe.started, i + 1);
        probe.Answer(0, 0);
        EXPECT_FALSE(shown());
    }
    EXPECT_TRUE(log.lines().empty()) << "the watch writes nothing";
}

TEST_F(ConnectivityWatch, NoConnectionAtStartShowsTheAlertAtOnceAndTheFirstWorkingResultHidesIt) {
    probe.immediate = 1;
    Build(false);
    EXPECT_TRUE(shown());
    EXPECT_EQ(window().Title, "Alert");
    EXPECT_EQ(window().Description, "No Internect Connection. Please try again later!");
    EXPECT_EQ(window().windowTitle->text(), "Alert") << "refreshed into the label";
    // From here probes wait in the list again, so the one started at 10 s can be answered by hand.
    probe.immediate.reset();
    Seconds(10);
    probe.Answer(0, 0);
    EXPECT_FALSE(shown());
}

TEST_F(ConnectivityWatch, LossWhileRunningAndRepeatedFailuresKeepTheAlertShownAndRefreshed) {
    Build(false);
    probe.Answer(0, 0);
    for (int result : {2, 1, 2}) {
        Seconds(10);
        // Overwritten so that the checks below pass only if every failure writes the texts again,
        // also when the window is already up.
        window().Title = "changed";
        probe.Answer(0, result);
        EXPECT_TRUE(shown());
        EXPECT_EQ(window().Title, "Alert");
        EXPECT_EQ(window().windowTitle->text(), "Alert");
    }
}

TEST_F(ConnectivityWatch, AWindowLeftShownStaysUntilTheWatchsFirstWorkingResult) {
    Build(true);
    // The same result has two effects: from the first probe a 0 only lets the repeated probing
    // begin, and from a repeated probe it hides the window.
    probe.Answer(0, 0);
    EXPECT_TRUE(shown()) << "the first result does not hide";
    Seconds(10);
    probe.Answer(0, 0);
    EXPECT_FALSE(shown());
}

TEST_F(ConnectivityWatch, AWindowThatSwitchesItselfOffIsActivatedASecondTime) {
    probe.immediate = 2;
    // The window undoes its first activation while setting itself up, so showing it once would
    // leave it hidden.
    Build(false, true);
    EXPECT_TRUE(shown());
    for (int frame = 0; frame < 3; ++frame) {
        engine.Frame();
        EXPECT_TRUE(shown()) << "the second activation holds";
    }
    // A child counts as active in the hierarchy only if the objects above it are active too, so
    // the window's content is really on.
    EXPECT_TRUE(windowObject->GetChild(0)->activeInHierarchy());
}

TEST_F(ConnectivityWatch, OverlappingProbesLetTheLastResultToArriveDecide) {
    Build(false);
    probe.Answer(0, 0);
    Seconds(10);  // probe A hangs
    Seconds(10);  // probe B
    ASSERT_EQ(probe.waiting.size(), 2u);
    // Removing entry 1 leaves A at index 0. A began earlier but reports later, and its failure
    // replaces B's success: arrival counts, not the start.
    probe.Answer(1, 0);  // B first
    probe.Answer(0, 2);  // then A, late
    EXPECT_TRUE(shown());
    Seconds(10);
    probe.Answer(0, 0);
    EXPECT_FALSE(shown());
}

TEST_F(ConnectivityWatch, NoWatchRunsUntilTheFirstProbeReportsAndNoneAfterTheComponentGoes) {
    Build(false);
    // Six intervals pass without a new probe, since the repetition waits for the first result.
    Seconds(60);
    EXPECT_EQ(probe.started, 1);
    probe.Answer(0, 0);
    Seconds(10);
    EXPECT_EQ(probe.started, 2);
    engine.Destroy(watch->gameObject());
    // Destroy takes effect near the end of a frame, so one has to run before the late result is
    // delivered. The probe still holds the callback of the removed component.
    engine.Frame();
    probe.Answer(0, 2);  // a result for a watch that is gone changes nothing
    EXPECT_FALSE(shown());
    Seconds(30);
    EXPECT_EQ(probe.started, 2);
}

}  // namespace
}  // namespace zarvo::test
