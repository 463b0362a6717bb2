// The event system on the real builder screen: typing keywords and pressing make the way a
// person does, through pointer and text events.
#include <gtest/gtest.h>

#include "Scripts/Managers/VideoManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/input/Raycast.h"
#include "tests/support/BuilderHarness.h"

namespace zarvo::ui {
namespace {

struct UiEventBuilderScreen : ::testing::Test {
    test::BuilderHarness h;
    EventSystem events;  // after the harness, so it goes before the engine

    UiEventBuilderScreen() {
        events.Install(h.engine());
        events.SetScreenRoots({"Canvas", "TransitionMenu"});
    }

    // A first start explains accounts in a window over the screen; the person closes it.
    void SetUp() override {
        Tap("InfoLaterButton");
        h.RunFor(1.5);
    }

    // Presses and lifts in the middle of the named object's box on the screen.
    void Tap(const char* name) {
        h.app->layout().ForceUpdateCanvases();
        engine::Object* o = h.Find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto box = input::ScreenRect(*o);
        ASSERT_TRUE(box && box->width > 0 && box->height > 0)
            << name << " has no box on the screen";
        const float x = box->x + box->width / 2, y = box->y + box->height / 2;
        ASSERT_EQ(events.Hit({x, y}), o) << name << " is covered";
        events.PointerDown(x, y);
        events.PointerUp(x, y);
        h.Tick();
    }
};

TEST_F(UiEventBuilderScreen, TypedKeywordsEnableMakeAndItsClickStartsTheModerationCheck) {
    VideoManager& vm = h.builder();
    Tap("KeywordsField");
    ASSERT_EQ(events.focused(), vm.KeywordsField.get());
    EXPECT_FALSE(vm.MakeVidBtn->interactable);

    Tap("MakeButton");  // locked: nothing starts, and the field lets go
    EXPECT_EQ(h.web->Next(), nullptr);
    EXPECT_EQ(events.focused(), nullptr);

    Tap("KeywordsField");
    events.TextInput("Solar energy");
    h.Tick();
    EXPECT_EQ(vm.KeywordsField->text(), "Solar energy");
    EXPECT_TRUE(vm.MakeVidBtn->interactable) << "the field's change ran VerifyInput";

    Tap("MakeButton");
    auto* request = h.web->Next();
    ASSERT_NE(request, nullptr);
    EXPECT_NE(request->spec.url.find("/v1/moderations"), std::string::npos) << request->spec.url;
    EXPECT_NE(request->spec.body.find("Solar energy"), std::string::npos);
    EXPECT_TRUE(h.Shown("LoadingPanel"));
}

}  // namespace
}  // namespace zarvo::ui
