// The page preview: what the frame refresh writes from the record the page slider points at, the
// move buttons, the picture side, and the slider's change handler.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/Vars.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/BuilderHarness.h"

namespace zarvo {
namespace {

// Puts records straight into the builder, with no web step, and checks what the page shows. Slides
// adds a title record and numbered ones and then ticks, because the frame refresh is what copies
// the record at the slider's value to the page. A slider change also runs a handler at once, which
// writes the counter as v + 1 alone until the next tick restores "v+1/N". The helpers box, frame
// and holder find their objects by place in the hierarchy, so they depend on the screen's layout.
struct Preview : ::testing::Test {
    test::BuilderHarness h;
    VideoManager& vm = h.builder();
    image::PictureRef picture = image::MakePicture(40, 20);

    // Child 0 is the template box, so slide 0 is child 1.
    engine::Object& box(int slide) { return *vm.SubtitleBox->parent()->GetChild(slide + 1); }
    engine::Object* frame() { return vm.VideoTexture->gameObject().parent(); }
    engine::Object* holder() { return vm.MainContentPanel->gameObject().GetChild(1); }
    ui::RectTransform& titleRect() {
        return *vm.PageTitle->gameObject().GetComponent<ui::RectTransform>();
    }
    std::string counter() { return vm.durationValueText->text(); }

    // Adds to the records already there and clears nothing: Slides(1) followed by Slides(2) leaves
    // three, two of them title records.
    void Slides(int n) {
        vm.AddContent("Title", "", vm.PlaceholderImage, "", nullptr, false);
        for (int i = 1; i < n; ++i)
            vm.AddContent("Slide " + std::to_string(i), "Text " + std::to_string(i), picture, "",
                          nullptr, false);
        h.Tick();
    }
};

TEST_F(Preview, BeforeAnyDeckNothingChanges) {
    // A marker text: with no records, a refresh that wrote even an empty title would wipe it.
    vm.PageTitle->SetText("left as it was");
    h.Tick();
    EXPECT_EQ(vm.PageTitle->text(), "left as it was");
    EXPECT_EQ(counter(), "");
}

TEST_F(Preview, OneRecordShowsOneOfOneAndPagingStays) {
    Slides(1);
    EXPECT_EQ(counter(), "1/1");
    // The maximum is the index of the last record, so a single record gives 0 and paging has
    // nowhere to go.
    EXPECT_EQ(vm.durationBar->maxValue(), 0);
    vm.NextPage();
    vm.PreviousPage();
    EXPECT_EQ(vm.durationBar->value(), 0);
}

TEST_F(Preview, TheSliderPicksTheRecordAndPagingStopsAtTheEnds) {
    Slides(6);
    // The value is an index from 0: 2 picks the third record, shown as 3/6. Its title is "Slide 2"
    // because record 0 is the title slide.
    vm.durationBar->SetValue(2);
    h.Tick();
    EXPECT_EQ(counter(), "3/6");
    EXPECT_EQ(vm.PageTitle->text(), "Slide 2");
    EXPECT_EQ(vm.PageDescription->text(), "Text 2");
    EXPECT_EQ(vm.VideoTexture->texture(), picture);
    vm.durationBar->SetValue(5);
    vm.NextPage();
    EXPECT_EQ(vm.durationBar->value(), 5);
    vm.durationBar->SetValue(0);
    vm.PreviousPage();
    EXPECT_EQ(vm.durationBar->value(), 0);
    // Two steps without a tick between them: paging works from the slider's value, not from what
    // the last frame drew.
    vm.NextPage();
    vm.NextPage();
    EXPECT_EQ(vm.durationBar->value(), 2);
}

TEST_F(Preview, TheChangeHandlerRedrawsAtOnceAndWritesTheCounterAlone) {
    Slides(6);
    vm.durationBar->SetValue(3);
    EXPECT_EQ(counter(), "4") << "the handler writes v + 1 alone";
    EXPECT_EQ(vm.PageTitle->text(), "Slide 3");
    h.Tick();
    EXPECT_EQ(counter(), "4/6");
    // Runs once per change, however many frames have passed.
    int runs = 0;
    // A listener of the test's own, so it counts the slider's change events themselves.
    vm.durationBar->onValueChanged.AddListener([&](float) { ++runs; });
    for (int i = 0; i < 50; ++i) h.Tick();
    vm.durationBar->SetValue(1);
    // Setting the value it already has raises no event, so the count stays at 1.
    vm.durationBar->SetValue(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(counter(), "2");
}

// The screen's own page slider, changed by every road the editor has: its one handler is bound once
// however many frames pass, each change runs it (the counter reads v + 1 alone right after), and a
// value set again or a step past an end runs nothing (the frame's "v+1/N" stays).
TEST_F(Preview, UpdateImageTextureRunsOncePerChangeOfTheRealPageSlider) {
    Slides(6);
    auto& bar = *vm.durationBar;
    // Makes sure the slider under test is the one on the screen, so the listener counts below
    // describe the real binding.
    ASSERT_EQ(&bar, h.Find("PageSlider")->GetComponent<ui::Slider>());
    // The steps depend on their order: from 0 the value goes to 1, 0, 0, 5, 5, 5 and 5. A counter
    // without "/6" means the handler ran, one with it means the last frame's text was left alone.
    // Setting 5.4 stays on page 5 and so is no change.
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* counter;  // right after the act, before the next frame
    } steps[] = {
        {"next page", [&] { vm.NextPage(); }, "2"},
        {"previous page", [&] { vm.PreviousPage(); }, "1"},
        {"previous page at 0", [&] { vm.PreviousPage(); }, "1/6"},
        {"a value set", [&] { bar.SetValue(5); }, "6"},
        {"the same value again", [&] { bar.SetValue(5); }, "6/6"},
        {"next page at the end", [&] { vm.NextPage(); }, "6/6"},
        {"a fraction of the same page", [&] { bar.SetValue(5.4f); }, "6/6"},
    };
    // Repeats the steps to show that bindings do not pile up over time.
    for (int round = 0; round < 3; ++round) {
        bar.SetValue(0);
        // Writes "1/6", so that the first step has a full counter to replace.
        h.Tick();
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.name) + ", round " + std::to_string(round));
            step.act();
            EXPECT_EQ(counter(), step.counter);
            for (int i = 0; i < 20; ++i) h.Tick();
            EXPECT_EQ(bar.onValueChanged.ListenerCount(), 1) << "bound once";
            EXPECT_EQ(bar.onValueChanged.PersistentCount(), 0);
        }
    }
}

TEST_F(Preview, TitleOnlyPageNeedsABlankTextAndThePlaceholderItself) {
    Slides(2);
    // Four different values, none of them zero, so offsets copied from the reference cannot be
    // mistaken for the zeros of a title-only page or for each other.
    vm.PageTitleReferenceRect->offsetMin = ui::Vec2{10, 20};
    vm.PageTitleReferenceRect->offsetMax = ui::Vec2{-30, -40};
    struct Case {
        const char* name;
        std::string description;
        bool placeholder;  // else no picture at all
        bool titleOnly;
    } cases[] = {
        {"generated title slide", "", true, true},
        {"blank text", " \n", true, true},
        {"text with the placeholder", "words", true, false},
        {"removed picture", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vm.videoContents[0].Description = c.description;
        // The page is title-only when the image is the placeholder itself; a missing image does
        // not count as one.
        vm.videoContents[0].Image = c.placeholder ? vm.PlaceholderImage : nullptr;
        h.Tick();
        // The frame is the picture holder here, so for other pages the box's picture decides it.
        if (c.titleOnly) {
            EXPECT_FALSE(frame()->activeSelf());
            EXPECT_EQ(vm.PageTitle->alignment, ui::TextAnchor::MiddleCenter);
            EXPECT_EQ(titleRect().offsetMin, (ui::Vec2{0, 0}));
            EXPECT_EQ(titleRect().offsetMax, (ui::Vec2{0, 0}));
        } else {
            EXPECT_EQ(vm.PageTitle->alignment, ui::TextAnchor::MiddleLeft);
            EXPECT_EQ(titleRect().offsetMin, (ui::Vec2{10, 20}));
            EXPECT_EQ(titleRect().offsetMax, (ui::Vec2{-30, -40}));
        }
    }
}

TEST_F(Preview, ThePictureHolderFollowsTheBoxPictureAndTheToggleSetsTheSide) {
    Slides(2);
    vm.durationBar->SetValue(1);
    h.Tick();
    EXPECT_TRUE(holder()->activeSelf());
    auto* boxPicture = box(1).GetComponentInChildren<ui::RawImage>(true);
    // Changes the box's picture and leaves the record alone, to show which of the two decides
    // whether the holder is visible.
    boxPicture->SetTexture(vm.PlaceholderImage);
    h.Tick();
    EXPECT_FALSE(holder()->activeSelf())
        << "the box's placeholder hides it, whatever the record holds";
    boxPicture->SetTexture(nullptr);
    h.Tick();
    EXPECT_FALSE(holder()->activeSelf());

    // A video slide: the record shows the player's picture, the box the thumbnail.
    auto* player = vm.VideoTexture->gameObject().GetComponent<video::VideoPlayer>();
    // A record whose image is the player's target texture stands for a video slide.
    vm.videoContents[1].Image = player->targetTexture;
    // With a blank text, the image alone keeps this page from being title-only.
    vm.videoContents[1].Description = "";
    boxPicture->SetTexture(image::MakePicture(8, 8));
    h.Tick();
    EXPECT_TRUE(holder()->activeSelf());
    EXPECT_TRUE(frame()->activeSelf()) << "a video slide is never title-only";

    auto* toggle = box(1).GetComponentInChildren<ui::Toggle>(true);
    EXPECT_FALSE(vm.MainContentPanel->reverseArrangement);
    // Switched off means reversed: the toggle's state is the opposite of reverseArrangement.
    toggle->SetIsOn(false);
    h.Tick();
    EXPECT_TRUE(vm.MainContentPanel->reverseArrangement);
    toggle->SetIsOn(true);
    h.Tick();
    EXPECT_FALSE(vm.MainContentPanel->reverseArrangement);
}

TEST_F(Preview, MoveButtonsShowOnlyWhereAMoveLeadsSomewhere) {
    // Gives the up and down buttons as a pair, in that order.
    auto shown = [&](int slide) {
        auto* vars = box(slide).GetComponent<Vars>();
        return std::pair{vars->MoveUpButton->gameObject().activeSelf(),
                         vars->MoveDownButton->gameObject().activeSelf()};
    };
    Slides(1);
    EXPECT_EQ(shown(0), (std::pair{false, false})) << "a single box";
    Slides(2);  // three boxes now
    EXPECT_EQ(shown(0), (std::pair{false, true}));
    EXPECT_EQ(shown(1), (std::pair{true, true}));
    // The last box can move up but not down, the mirror of the first one.
    EXPECT_EQ(shown(2), (std::pair{true, false}));
}

TEST_F(Preview, ASliderPastTheLastRecordLeavesThePageAsItWas) {
    Slides(3);
    vm.durationBar->SetValue(2);
    h.Tick();
    // The slider still stands at 2 while the valid indexes are now 0 and 1. The refresh has to
    // leave the page alone, so the old title and "3/3" stay.
    vm.videoContents.pop_back();  // the shown slide goes
    h.Tick();
    EXPECT_EQ(vm.PageTitle->text(), "Slide 2");
    EXPECT_EQ(counter(), "3/3");
    // Goes from 2 to 1, a valid index again, so the next frame writes the counter with the new
    // total.
    vm.PreviousPage();
    h.Tick();
    EXPECT_EQ(counter(), "2/2");
}

}  // namespace
}  // namespace zarvo
