/*
 * Checks which ads manager stays published when more than one is made, and what the banner calls
 * and banner events write to the log and do to the view. The fixture loads the manager's screen in
 * its constructor, so a test starts with a manager in place but no frame run yet. Log checks go
 * through LinesOf, which first settles and clears what the start has written, then gathers the
 * action's own lines in order. The event cases at the end raise events straight on a created view,
 * with no load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Managers/AdsManager.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/unit/components/AdsFixture.h"

namespace zarvo::test {
namespace {

using Manager = zarvo::AdsManager;

// Within this namespace the fixture's name hides the manager class, which is why the tests name
// that class through the alias Manager.
struct AdsManager : AdsFixture {
    AdsManager() { LoadScreen(); }
    // The shared pointer keeps a view alive after the manager has let go of it, so a test can
    // still ask whether it was destroyed.
    std::shared_ptr<ads::BannerView> view() const { return manager->_bannerView.get(); }
    // Reads the script in force at the call, so a test that changes the banner's error must set
    // its script first.
    ads::AdError bannerError() const { return sdk->script().banner.error; }
};

TEST_F(AdsManager, TheFirstPublishesItselfAndItsObjectSurvivesScreenLoads) {
    // A Ref turns false once its object is gone, where a plain pointer would dangle.
    engine::Ref<engine::Object> first(&manager->gameObject());
    EXPECT_EQ(Manager::Instance.get(), manager);
    engine.LoadScreen([](engine::Engine& e) { e.CreateRoot("Screen2"); });
    engine.LoadScreen([](engine::Engine& e) { e.CreateRoot("Screen3"); });
    engine.Frame();
    EXPECT_TRUE(first);
    EXPECT_EQ(engine.FindRoot("Ads"), first.get());
    EXPECT_EQ(Manager::Instance.get(), manager);
}

// A later manager made inside a frame, where its destroy waits for the frame's end.
TEST_F(AdsManager, ALaterManagerRemovesItsOwnObjectAndTheFirstStaysPublished) {
    // This screen has no manager; the second one is made by the hook below, in the middle of a
    // frame.
    engine.LoadScreen([](engine::Engine& e) { e.CreateRoot("Screen2"); });
    engine::Ref<engine::Object> second;
    bool made = false;
    const int hook = engine.AddHook(engine::Phase::Input, [&] {
        // A hook can run in every frame. The first call gets false from the exchange and goes on;
        // later calls get true and return, so only one Ads2 is made.
        if (std::exchange(made, true)) return;
        auto& object = engine.CreateRoot("Ads2");
        // Taken before the component is added, because adding it is what leads to the object's
        // destroy.
        second = &object;
        object.AddComponent<Manager>();
    });
    engine.Frame();
    // The hook holds references to this test's locals, while the engine lives on in the fixture
    // until after the body ends.
    engine.RemoveHook(hook);
    EXPECT_EQ(engine.FindRoot("Ads2"), nullptr);
    EXPECT_FALSE(second) << "the later manager's object is gone";
    EXPECT_EQ(Manager::Instance.get(), manager);
    EXPECT_NE(engine.FindRoot("Ads"), nullptr);
}

// A manager that comes with a later screen destroys its object from Awake while the screen's
// components wake: the destroy must wait until they are all awake, or waking the rest reads a freed
// component (the address sanitizer's heap-use-after-free).
TEST_F(AdsManager, ALaterScreensManagerRemovesItsOwnObject) {
    engine::Ref<engine::Object> second;
    // Calls the engine rather than the fixture's LoadScreen, which would point `manager` at the
    // new one.
    engine.LoadScreen([&](engine::Engine& e) {
        // The same name as the first manager's object, so the address compared at the end tells
        // which of the two is left.
        auto& object = e.CreateRoot("Ads");
        object.AddComponent<Manager>();
        second = &object;
    });
    engine.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::Instance.get(), manager);
    EXPECT_EQ(engine.FindRoot("Ads"), &manager->gameObject());
}

TEST_F(AdsManager, WithoutAViewHidingDestroyingAndShowingWriteNothing) {
    EXPECT_EQ(LinesOf([&] { manager->HideBannerAd(); }), Lines{});
    EXPECT_EQ(LinesOf([&] { manager->DestroyBannerView(); }), Lines{});
    // Showing does not create a view, unlike loading; the check below would find one.
    EXPECT_EQ(LinesOf([&] { manager->ShowBannerAd(); }), Lines{});
    EXPECT_EQ(view(), nullptr);
}

TEST_F(AdsManager, LoadingWithoutAViewCreatesOneThenReportsTheLoadedAd) {
    const Lines lines = LinesOf([&] { manager->LoadBannerAd(); });
    ASSERT_NE(view(), nullptr);
    const auto info = view()->GetResponseInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(lines,
              (Lines{Plain("Creating banner view."), Plain("Banner view created."),
                     Plain("Loading banner ad."),
                     Plain("Banner view loaded an ad with response : " + info->ToString())}));
}

TEST_F(AdsManager, AFailedLoadWritesTheErrorLine) {
    // The script is copied, changed and set again before the load, so that the load meets the
    // failing outcome.
    auto script = sdk->script();
    script.banner.outcome = ads::FormatScript::Outcome::Fails;
    sdk->SetScript(script);
    const Lines lines = LinesOf([&] { manager->LoadBannerAd(); });
    const ads::AdError error = bannerError();
    EXPECT_EQ(lines,
              (Lines{Plain("Creating banner view."), Plain("Banner view created."),
                     Plain("Loading banner ad."),
                     Error("Banner view failed to load an ad with error : " + error.ToString())}));
}

TEST_F(AdsManager, CreatingOverAViewDestroysTheOldOneAndHoldsOnlyTheNew) {
    manager->CreateBannerView();
    const auto old = view();
    // The old view is destroyed inside the creation, so its line stands between "Creating" and
    // "created".
    EXPECT_EQ(LinesOf([&] { manager->CreateBannerView(); }),
              (Lines{Plain("Creating banner view."), Plain("Destroying banner view."),
                     Plain("Banner view created.")}));
    ASSERT_NE(view(), nullptr);
    EXPECT_NE(view(), old);
    EXPECT_TRUE(old->destroyed());
    EXPECT_FALSE(view()->destroyed());
}

TEST_F(AdsManager, WithAViewHideThenDestroyWriteOneLineEach) {
    manager->CreateBannerView();
    const auto held = view();
    // Showing is silent with a view too, so only hiding and destroying add lines here.
    EXPECT_EQ(LinesOf([&] { manager->ShowBannerAd(); }), Lines{});
    EXPECT_EQ(LinesOf([&] {
                  manager->HideBannerAd();
                  manager->DestroyBannerView();
              }),
              (Lines{Plain("Hiding banner view."), Plain("Destroying banner view.")}));
    EXPECT_FALSE(held->visible());
    EXPECT_TRUE(held->destroyed());
    EXPECT_EQ(view(), nullptr);
}

// The first call empties the manager's field, and the second finds no view and writes nothing.
TEST_F(AdsManager, DestroyingTwiceWritesOneLine) {
    manager->CreateBannerView();
    EXPECT_EQ(LinesOf([&] {
                  manager->DestroyBannerView();
                  manager->DestroyBannerView();
              }),
              Lines{Plain("Destroying banner view.")});
}

// One banner event and the line it must write. `paid` is handed over with every event but only
// shows in the line of the Paid case.
struct EventCase {
    const char* name;
    ads::BannerView::Event event;
    ads::AdValue paid;
    LogLine line;  // an empty text: the failure line with the SDK's error
    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

struct AdsManagerEvents : AdsManager, ::testing::WithParamInterface<EventCase> {};

TEST_P(AdsManagerEvents, EachBannerEventWritesItsLine) {
    manager->CreateBannerView();
    LogLine expected = GetParam().line;
    // The table is built without a fixture, so it cannot know the SDK's error; the text is
    // completed here, where the SDK exists.
    if (expected.text.empty()) {
        expected.text = "Banner view failed to load an ad with error : " + bannerError().ToString();
    }
    EXPECT_EQ(LinesOf([&] { view()->Raise(GetParam().event, GetParam().paid); }), Lines{expected});
}

using Event = ads::BannerView::Event;
// The paid value appears in the line unscaled: 1500 and "USD" give "paid 1500 USD."
// FailedWithoutError expects the text to stop after the colon, and being non-empty it is compared
// as it stands. The names serve as test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    AdsManager, AdsManagerEvents,
    ::testing::Values(
        EventCase{"Paid", Event::Paid, {1500, "USD"}, Plain("Banner view paid 1500 USD.")},
        EventCase{"Failed", Event::Failed, {}, Error("")},
        EventCase{"FailedWithoutError",
                  Event::FailedWithoutError,
                  {},
                  Error("Banner view failed to load an ad with error : ")},
        EventCase{
            "Impression", Event::Impression, {}, Plain("Banner view recorded an impression.")},
        EventCase{"Clicked", Event::Clicked, {}, Plain("Banner view was clicked.")},
        EventCase{"Opened", Event::Opened, {}, Plain("Banner view full screen content opened.")},
        EventCase{"Closed", Event::Closed, {}, Plain("Banner view full screen content closed.")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvo::test
