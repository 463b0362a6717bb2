/*
 * Drives a modal window through set-up, opening and closing, with Tick standing in for time. Build
 * makes the window under an overlay and keeps pointers to its parts, which the tests then read for
 * active state and alpha. Opening fades alpha to 1 over a quarter of a second; closing fades it to
 * 0 and acts on the object one second after the call. Several tests turn on what wakes the window
 * first, because its first set-up may switch it off.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/ModalWindow.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::ui::kit {
namespace {

struct KitModalWindow : test::UiFixture {
    ModalWindow* window = nullptr;
    CanvasGroup* group = nullptr;
    Text* title = nullptr;
    engine::Object* label = nullptr;

    // A window as a screen definition makes it; `parentActive` false puts it under a hidden
    // overlay.
    void Build(bool disableOnFirstSetUp, bool parentActive = true) {
        // The fields are filled in after AddComponent, so the tests rely on set-up running once
        // the whole function is done and disableOnFirstSetUp has its value.
        engine.LoadScreen([&](engine::Engine& e) {
            auto& overlay = e.CreateRoot("overlay");
            auto& object = overlay.AddChild("window");
            group = &object.AddComponent<CanvasGroup>();
            window = &object.AddComponent<ModalWindow>();
            label = &object.AddChild("title");
            title = &label->AddComponent<Text>();
            window->windowTitle = title;
            window->canvasGroup = group;
            window->disableOnFirstSetUp = disableOnFirstSetUp;
            overlay.SetActive(parentActive);
        });
    }
    // Goes through window, so it is good only while the window exists; a test that destroys it
    // must take a Ref beforehand.
    engine::Object& object() { return window->gameObject(); }

    // Returns void because ASSERT_EQ needs that; a failure leaves this helper but does not stop
    // the calling test.
    void OpenFully() {
        window->Open();
        Tick(window->fadeSeconds);
        ASSERT_EQ(group->alpha, 1.f);
    }
};

TEST_F(KitModalWindow, SwitchesItselfOffAtSetUpThenOpenFadesItIn) {
    Build(true);
    EXPECT_FALSE(object().activeSelf());
    EXPECT_FALSE(window->isOn());

    window->Title = "Saved";
    window->Refresh();
    EXPECT_EQ(title->text(), "Saved");

    window->Open();
    EXPECT_TRUE(object().activeInHierarchy());
    EXPECT_TRUE(window->isOn());
    EXPECT_EQ(group->alpha, 0.f);
    Tick(0.125);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Tick(0.125);
    EXPECT_EQ(group->alpha, 1.f);
    // Well after the fade, the window is still on: the switch-off at set-up must not strike an
    // opened window.
    Tick(1.0);
    EXPECT_TRUE(object().activeSelf());
}

TEST_F(KitModalWindow, FirstWokenByItsParentsActivationItSwitchesOffWithoutBreakingTheTree) {
    Build(true, false);
    engine::Object& overlay = *object().parent();
    overlay.SetActive(true);  // the window wakes in the middle of the activation
    // The checks come a frame later, so they hold whether the window goes off during the
    // activation or just after it.
    Tick(0.1);
    EXPECT_FALSE(object().activeSelf());
    EXPECT_FALSE(label->activeInHierarchy()) << "its child went dark with it";
    EXPECT_FALSE(window->isOn());
}

TEST_F(KitModalWindow, FirstWokenByOpenItStaysOpen) {
    Build(true, false);
    // With its own switch off, the window sleeps through the parent's activation. Open then wakes
    // it for the first time, and set-up must not undo that.
    object().SetActive(false);
    object().parent()->SetActive(true);
    window->Open();
    Tick(1.0);
    EXPECT_TRUE(object().activeInHierarchy());
    EXPECT_TRUE(window->isOn());
}

TEST_F(KitModalWindow, CloseFadesOutThenOneSecondLaterDoesWhatCloseBehaviourSays) {
    using B = ModalWindow::CloseBehaviour;
    for (B behaviour : {B::Disable, B::Destroy, B::None}) {
        SCOPED_TRACE(static_cast<int>(behaviour));
        Build(false);
        window->closeBehaviour = behaviour;
        // The Ref turns false when the object is destroyed, so it can be tested where window would
        // dangle.
        engine::Ref<engine::Object> ref(&object());
        EXPECT_TRUE(window->isOn()) << "set up visible";

        window->Close();
        EXPECT_FALSE(window->isOn());
        EXPECT_FALSE(group->interactable);
        Tick(0.25);
        EXPECT_EQ(group->alpha, 0.f);
        // 0.25 + 0.7 is 0.95, just short of the second, which counts from Close and not from the
        // end of the fade.
        Tick(0.7);
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->activeSelf()) << "nothing before the second is up";
        Tick(0.05);
        switch (behaviour) {
            case B::Disable:
                ASSERT_TRUE(ref);
                EXPECT_FALSE(ref->activeSelf());
                break;
            case B::Destroy:
                EXPECT_FALSE(ref);
                break;
            case B::None:
                ASSERT_TRUE(ref);
                EXPECT_TRUE(ref->activeSelf());
                break;
        }
    }
}

TEST_F(KitModalWindow, OpenDuringAPendingCloseCancelsItAndFadesBackFromWhereItWas) {
    Build(true);
    OpenFully();
    window->Close();
    Tick(0.125);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    window->Open();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    // The fade keeps its speed, so the missing half takes half of the 0.25 seconds.
    Tick(0.125);
    EXPECT_EQ(group->alpha, 1.f);
    // Long past the second counted from Close, so a close still pending would have switched the
    // window off by now.
    Tick(2.0);
    EXPECT_TRUE(object().activeSelf());
    EXPECT_TRUE(window->isOn());

    window->Close();
    window->Close();  // a second close changes nothing
    Tick(1.0);
    EXPECT_FALSE(object().activeSelf());
    window->Open();  // and it opens again from hidden
    EXPECT_TRUE(object().activeSelf());
    EXPECT_EQ(group->alpha, 0.f);
}

}  // namespace
}  // namespace zarvo::ui::kit
