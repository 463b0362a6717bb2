// The slide editor's operations: what each does to the deck lists and the edit boxes, and what it
// tells the user.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "Scripts/Managers/SlidingNotifyManager.h"
#include "Scripts/Vars.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/kit/IconButton.h"
#include "platform/ui/kit/SlidingNotification.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/BuilderHarness.h"
#include "tests/support/Spawn.h"
#include "tests/support/TestVideo.h"

namespace zarvo {
namespace {

// Fixture around a builder and its deck. The first child of the list is the template box, and the
// slides' boxes follow it in record order, which is the pairing these tests guard. Slide 0 is the
// title slide.
struct Editor : ::testing::Test {
    test::BuilderHarness h;
    // Bound to the harness, so h has to be declared, and thereby built, before it.
    VideoManager& vm = h.builder();

    engine::Object* list() { return vm.SubtitleBox->parent(); }
    // Skips the template: slide 2 is child 3. A removed box still counts as a child until the
    // frame ends.
    engine::Object* box(int slide) { return list()->GetChild(slide + 1); }
    Vars& vars(int slide) { return *box(slide)->GetComponent<Vars>(); }
    ui::kit::SlidingNotification& note() {
        return *SlidingNotifyManager::instance->notificationManager;
    }
    std::pair<std::string, std::string> told() { return {note().Title, note().Description}; }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (auto& r : vm.videoContents) out.push_back(r.Title);
        return out;
    }
    // Yields the title slide plus the given number, so Deck(5) makes six records, six boxes and
    // seven children of the list.
    void Deck(int slides) { ASSERT_TRUE(h.GenerateDeck(slides)); }
    // A PNG of the given size, written where the test can pick it.
    std::string PictureFile(int w, int h, const std::string& name = "pick.png");
    void Select(int slide) { vm.LastSelectedBox = engine::Ref<engine::Object>(box(slide)); }
};

// Writes an uncompressed BMP whatever ending the name has, so a picture called pick.png has to
// load by its content. The pixels stay zero, since the test that picks it looks at its size alone.
// The height is ht here because h is the harness.
std::string Editor::PictureFile(int w, int ht, const std::string& name) {
    const auto path = (h.folder / name).string();
    auto picture = image::MakePicture(w, ht, 0x3366CCFF);
    // A tiny uncompressed BMP is enough for the decoder.
    const int row = (w * 3 + 3) & ~3;
    // Rows are padded to a multiple of four bytes: a width of 30 needs 90, stored as 92, and ten
    // rows after the 54 header bytes make 974.
    const std::uint32_t size = 54 + row * ht;
    std::string bmp(size, '\0');
    // BMP numbers are little-endian, low byte first: 974 is 0x3CE and is stored as CE 03 00 00.
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, size);
    // Pixels begin after the 14-byte file header and the 40-byte info header, whose own size comes
    // next. Fields not set here stay zero, which for the compression field means none.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(ht));
    bmp[26] = 1;
    bmp[28] = 24;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is handed out.
    std::ofstream(path, std::ios::binary) << bmp;
    return path;
}

// Removing a slide leaves the lists with different lengths: records and texts go from six to five,
// while Images and SubtitleBoxes keep six entries and SlideTitles its five. After a removal, then,
// an index into the records no longer fits Images or SubtitleBoxes.
TEST_F(Editor, RemovingASlideShrinksOnlyTheRecordsAndTheTexts) {
    Deck(5);
    vm.RemoveContent(box(2));
    h.Tick();
    EXPECT_EQ(told(), (std::pair<std::string, std::string>{"Success", "Content has been removed"}));
    EXPECT_EQ(vm.SlideContents.size(), 5u);
    EXPECT_EQ(vm.videoContents.size(), 5u);
    EXPECT_EQ(list()->childCount(), 6);
    EXPECT_EQ(vm.Images.size(), 6u);
    EXPECT_EQ(vm.SlideTitles.size(), 5u);
    EXPECT_EQ(vm.SubtitleBoxes.size(), 6u);
    EXPECT_EQ(vm.SubtitleBoxes[2].get(), nullptr) << "a removed box stays listed, destroyed";
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"The Deck", "Slide 1", "Slide 3", "Slide 4", "Slide 5"}));
}

TEST_F(Editor, TheLastBoxCannotBeRemovedButTheTitleSlidesCan) {
    Deck(1);
    vm.RemoveContent(box(0));
    h.Tick();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Slide 1"}));
    // Lets the success notification leave before the next one is due.
    h.RunFor(4);
    vm.RemoveContent(box(0));
    h.Tick();
    EXPECT_EQ(told(), (std::pair<std::string, std::string>{
                          "Error", "You must have at least one subtitle box"}));
    EXPECT_EQ(vm.videoContents.size(), 1u);
    EXPECT_EQ(list()->childCount(), 2);
    vm.RemoveContent(vm.SubtitleBox.get());  // not a slide's box
    EXPECT_EQ(vm.videoContents.size(), 1u);
}

TEST_F(Editor, MovesReorderRecordsAndBoxesAndTextsFollowAtTheNextUpdate) {
    Deck(3);
    // Kept as a pointer to show that the box itself moves, rather than its contents being swapped
    // between boxes.
    auto* first = box(0);
    vm.MoveContentToDown(first);
    EXPECT_EQ(told(),
              (std::pair<std::string, std::string>{"Success", "Content Has Been Moved to Down"}));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Slide 1", "The Deck", "Slide 2", "Slide 3"}));
    EXPECT_EQ(box(1), first);
    EXPECT_EQ(vm.SlideContents[0], "") << "the texts keep their order until UpdateSubtitles";
    vm.UpdateSubtitles();
    EXPECT_EQ(vm.SlideContents[0], "Point 1.1 Point 1.2 Point 1.3");
    EXPECT_EQ(vm.SlideContents[1], "");

    vm.MoveContentToUp(box(1));
    EXPECT_EQ(told(),
              (std::pair<std::string, std::string>{"Success", "Content Has Been Moved to Up"}));
    EXPECT_EQ(titles(), (std::vector<std::string>{"The Deck", "Slide 1", "Slide 2", "Slide 3"}));

    // Past either end nothing moves: the template stays first and the pairing holds.
    h.RunFor(4);
    vm.MoveContentToUp(box(0));
    vm.MoveContentToDown(box(3));
    EXPECT_EQ(titles(), (std::vector<std::string>{"The Deck", "Slide 1", "Slide 2", "Slide 3"}));
    EXPECT_EQ(list()->GetChild(0), vm.SubtitleBox.get());
    EXPECT_FALSE(note().isOn());
}

// A removed box goes at the frame's end; taps the event system handles before then, in the same
// frame, see only the boxes still there.
TEST_F(Editor, TapsInOneFrameSeeOnlyTheBoxesStillThere) {
    Deck(3);
    // A lambda coroutine reads its captures from the lambda object, which has to outlive every
    // suspension. Hence the keeper, declared ahead of the runs so that it lasts to the end of the
    // test.
    test::ClosureKeeper spawn;
    // Runs the taps inside one frame, from a coroutine that resumes after NextFrame. Two ticks
    // carry it past the wait and through the end of that frame, where removed boxes go.
    const auto inOneFrame = [&](std::function<void()> taps) {
        vm.StartCoroutine(spawn([taps]() -> engine::Routine {
            co_await engine::NextFrame{};
            taps();
        }));
        h.Tick();
        h.Tick();
    };
    inOneFrame([&] {
        engine::Object* doomed = box(1);
        vm.RemoveContent(doomed);
        vm.RemoveContent(doomed);  // a double tap
        EXPECT_EQ(titles(), (std::vector<std::string>{"The Deck", "Slide 2", "Slide 3"}));
        // The children are now the template, The Deck, the doomed box, Slide 2 and Slide 3. One
        // step down has to cross the doomed box, or records and boxes would fall out of step.
        vm.MoveContentToDown(box(0));  // past the removed box, onto Slide 2's place
        EXPECT_EQ(titles(), (std::vector<std::string>{"Slide 2", "The Deck", "Slide 3"}));
    });
    ASSERT_EQ(list()->childCount(), 4);
    vm.UpdateSubtitles();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Slide 2", "The Deck", "Slide 3"}))
        << "each record still pairs with its box";
    EXPECT_EQ(vm.SlideContents.size(), 3u);

    h.RunFor(4);
    inOneFrame([&] {
        // The doomed boxes remain children during the frame, so box(0), box(1) and box(2) are
        // three different boxes. Two go, and the third is refused because the boxes already
        // removed do not count as left.
        for (int slide = 0; slide < 3; ++slide) vm.RemoveContent(box(slide));
    });
    EXPECT_EQ(told(), (std::pair<std::string, std::string>{
                          "Error", "You must have at least one subtitle box"}));
    EXPECT_EQ(list()->childCount(), 2);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Slide 3"}));
}

TEST_F(Editor, AddingASlideAppendsAnEmptyOneAndScrollsToIt) {
    Deck(5);
    // Starts at the top, so that the final position of 0 has to come from the scrolling.
    vm.SubtitleScrollRect->SetVerticalNormalizedPosition(1);
    vm.AddContent();
    EXPECT_EQ(vm.SlideContents.size(), 7u);
    EXPECT_EQ(vm.Images.size(), 7u);
    EXPECT_EQ(vm.SubtitleBoxes.size(), 7u);
    EXPECT_EQ(vm.SlideTitles.size(), 5u);
    EXPECT_EQ(vm.SlideContents.back(), "");
    EXPECT_EQ(vm.Images.back(), vm.PlaceholderImage);
    EXPECT_EQ(vm.videoContents.back().Title, "Title");
    // The record starts with sample text while the box's field is empty. The two agree after
    // UpdateSubtitles, which copies the empty field over it.
    EXPECT_EQ(vm.videoContents.back().Description, "Content here...");
    auto& added = vars(6);
    EXPECT_EQ(added.DescriptionField->text(), "");
    EXPECT_EQ(added.TitleField->text(), vm.SubtitleBox->GetComponent<Vars>()->TitleField->text());
    EXPECT_TRUE(box(6)->activeSelf());
    EXPECT_EQ(box(6)->GetComponentInChildren<ui::RawImage>(true)->texture(), vm.PlaceholderImage);
    h.Tick();
    EXPECT_EQ(vm.SubtitleScrollRect->verticalNormalizedPosition(), 0.f);
    vm.UpdateSubtitles();
    EXPECT_EQ(vm.videoContents.back().Description, "");
}

TEST_F(Editor, UpdateSubtitlesCopiesEveryBoxIntoTheDeck) {
    Deck(2);
    vars(1).TitleField->SetText("Edited title");
    vars(1).DescriptionField->SetText("Edited text");
    EXPECT_EQ(vm.videoContents[1].Title, "Slide 1") << "typing alone does not reach the records";
    vm.UpdateSubtitles();
    EXPECT_EQ(vm.videoContents[1].Title, "Edited title");
    EXPECT_EQ(vm.videoContents[1].Description, "Edited text");
    EXPECT_EQ(vm.SlideContents[1], "Edited text");
    // SlideTitles has no entry for the title slide, so its index 0 is the slide at record index 1.
    EXPECT_EQ(vm.SlideTitles[0], "Slide 1") << "generation's titles are left alone";
}

TEST_F(Editor, TransitionsSetTheIconAndTell) {
    Deck(1);
    Select(1);
    auto& v = vars(1);
    auto* icon = v.TransitionButton->gameObject().GetComponent<ui::kit::IconButton>();
    EXPECT_EQ(icon->iconImage->sprite(), v.noTransitionIcon) << "a box shows its state at once";
    vm.AddTransition("None");
    EXPECT_FALSE(note().isOn()) << "None on None does nothing";

    vm.AddTransition("Fade");
    EXPECT_EQ(v.ContentTransition, "Fade");
    EXPECT_EQ(icon->Icon, v.hasTransitionIcon);
    EXPECT_EQ(icon->iconImage->sprite(), v.hasTransitionIcon);
    EXPECT_EQ(icon->iconImage->color(), (ui::Colour{0.988f, 0.078f, 0.267f, 1}));
    EXPECT_EQ(told(), (std::pair<std::string, std::string>{"Transition",
                                                           "Fade transition has been added"}));

    // Passing a box overrides the selection without changing it: the next call again acts on slide
    // 1.
    vm.AddTransition("none", box(0));  // names are exact: this is a name of its own
    EXPECT_EQ(vars(0).ContentTransition, "none");

    vm.AddTransition("None");
    EXPECT_EQ(v.ContentTransition, "None");
    EXPECT_EQ(icon->Icon, v.noTransitionIcon);
    EXPECT_EQ(icon->iconImage->color(), (ui::Colour{0, 0, 0, 1}));
    EXPECT_EQ(told(),
              (std::pair<std::string, std::string>{"Transition", "Transition has been removed"}));

    vm.LastSelectedBox = nullptr;
    vm.AddTransition("Zoom");
    EXPECT_EQ(v.ContentTransition, "None");
}

// The two states are told apart by shape, not only by the tint: their masks differ widely.
TEST_F(Editor, TheTwoTransitionIconsAreDifferentShapes) {
    const auto& v = *vm.SubtitleBox->GetComponent<Vars>();
    ASSERT_TRUE(v.noTransitionIcon && v.hasTransitionIcon);
    const image::Picture &none = *v.noTransitionIcon, &has = *v.hasTransitionIcon;
    ASSERT_EQ(none.rgba.size(), has.rgba.size());
    int covered = 0, differing = 0;
    // Starts at byte 3 and steps by 4 to visit the alpha of each RGBA pixel. If 100 pixels are
    // covered by either icon, more than 50 must be covered by just one.
    for (std::size_t i = 3; i < none.rgba.size(); i += 4) {
        const bool a = none.rgba[i] > 127, b = has.rgba[i] > 127;
        covered += a || b;
        differing += a != b;
    }
    ASSERT_GT(covered, 0);
    EXPECT_GT(differing * 2, covered) << "most of what either icon covers, the other does not";
}

TEST_F(Editor, APickedPictureGoesToTheBoxSelectedWhenItHasLoaded) {
    Deck(3);
    auto* picker = &h.app->gallery();
    // Marked as a video beforehand, to show that a picked picture replaces Image and leaves the
    // video fields alone.
    vm.videoContents[2].isVideo = true;
    vm.videoContents[2].VideoURL = "/videos/clip.mp4";
    Select(1);
    vm.SelectImage();
    ASSERT_TRUE(picker->picking());
    EXPECT_EQ(picker->openPick()->title, "Select an Image");
    EXPECT_EQ(picker->openPick()->filter, "image/*");
    ASSERT_TRUE(picker->Answer(PictureFile(30, 10)));
    Select(2);  // the user moves on while it loads
    // Loading takes real time, so the loop sleeps between ticks. The bound of 2000 turns ends the
    // wait if the load does not finish.
    for (int i = 0; i < 2000 && picker->pendingLoads() > 0; ++i) {
        h.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    h.Tick();
    auto* view = box(2)->GetComponentInChildren<ui::RawImage>(true);
    ASSERT_NE(view->texture(), nullptr);
    EXPECT_EQ(view->texture()->width, 30);
    EXPECT_FLOAT_EQ(view->gameObject().GetComponent<ui::AspectRatioFitter>()->aspectRatio(), 3.f);
    EXPECT_EQ(vm.videoContents[2].Image, view->texture());
    EXPECT_TRUE(vm.videoContents[2].isVideo) << "the video fields stay";
    EXPECT_EQ(vm.videoContents[2].VideoURL, "/videos/clip.mp4");
    EXPECT_NE(vm.videoContents[1].Image, view->texture());
}

TEST_F(Editor, APickedFileThatIsNoPictureIsToldAndChangesNothing) {
    Deck(1);
    auto* picker = &h.app->gallery();
    const auto before = vm.videoContents[1].Image;
    const auto path = (h.folder / "broken.png").string();
    {
        // The PNG signature is right and the rest is not, so a look at the first bytes alone would
        // accept this file. The inner scope closes it before it is picked.
        std::ofstream out(path, std::ios::binary);
        out << "\x89PNG\r\n\x1a\n not really";
    }
    Select(1);
    vm.SelectImage();
    ASSERT_TRUE(picker->Answer(path));
    for (int i = 0; i < 2000 && picker->pendingLoads() > 0; ++i) {
        h.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    h.Tick();
    EXPECT_EQ(told(), (std::pair<std::string, std::string>{"Picture not loaded",
                                                           "This picture could not be opened."}));
    EXPECT_EQ(vm.videoContents[1].Image, before);
}

TEST_F(Editor, APickedVideoMakesAVideoSlideWithItsThumbnailInTheBox) {
    const std::string clip = (h.folder / "clip.mp4").string();
    if (!test::MakeTestVideo(clip, 320, 240)) GTEST_SKIP() << "ffmpeg is needed for the video";
    Deck(2);
    auto* picker = &h.app->gallery();
    Select(2);
    vm.SelectVideo();
    ASSERT_TRUE(picker->picking());
    EXPECT_EQ(picker->openPick()->title, "Select a Video");
    EXPECT_EQ(picker->openPick()->filter, "video/*");
    ASSERT_TRUE(picker->Answer(clip));

    // All of it at once, in the pick's callback.
    auto* view = box(2)->GetComponentInChildren<ui::RawImage>(true);
    // Two pictures are in play: the box gets the still thumbnail, while the record's Image is the
    // texture the player draws into and VideoThumbnail keeps the still. No tick has run since the
    // answer, so none of this may be put off to a later frame.
    const image::PictureRef thumbnail = view->texture();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->width, 320);
    EXPECT_EQ(thumbnail->height, 240);
    EXPECT_FLOAT_EQ(view->gameObject().GetComponent<ui::AspectRatioFitter>()->aspectRatio(),
                    320.f / 240.f);
    const VideoClass& record = vm.videoContents[2];
    auto* player = vm.VideoTexture->gameObject().GetComponent<video::VideoPlayer>();
    ASSERT_NE(player->targetTexture, nullptr);
    EXPECT_EQ(record.Image, player->targetTexture) << "the page shows what the player draws";
    EXPECT_TRUE(record.isVideo);
    EXPECT_EQ(record.VideoURL, clip);
    EXPECT_EQ(record.VideoThumbnail, thumbnail);
    EXPECT_FALSE(vm.videoContents[1].isVideo) << "only the selected box's slide";
    EXPECT_EQ(vm.videoContents[2].Title, "Slide 2") << "its texts stay";
}

TEST_F(Editor, PicksThatGoNowhereChangeNothing) {
    Deck(1);
    auto* picker = &h.app->gallery();
    const auto before = vm.videoContents[1].Image;
    Select(1);
    vm.SelectImage();
    picker->Cancel();
    vm.SelectVideo();
    picker->Answer((h.folder / "missing.mp4").string());
    h.RunFor(0.5);
    EXPECT_EQ(vm.videoContents[1].Image, before);
    EXPECT_FALSE(vm.videoContents[1].isVideo);

    vm.LastSelectedBox = nullptr;
    vm.SelectImage();
    EXPECT_FALSE(picker->picking()) << "no box selected";

    Select(1);
    // The selection is back, so from here the platform alone decides whether the picker opens.
    h.app->device().SetPlatform(device::RuntimePlatform::LinuxPlayer);
    vm.SelectImage();
    vm.SelectVideo();
    EXPECT_FALSE(picker->picking()) << "neither a phone nor the development host";
    h.app->device().SetPlatform(device::RuntimePlatform::OSXEditor);
    vm.SelectImage();
    EXPECT_TRUE(picker->picking());
}

TEST_F(Editor, RemovingAPictureClearsTheRecordAndTheBox) {
    Deck(2);
    Select(1);
    // The picture becomes null and not the placeholder that a new slide gets; the neighbour's is
    // untouched.
    vm.RemoveImage();
    EXPECT_EQ(vm.videoContents[1].Image, nullptr);
    EXPECT_EQ(box(1)->GetComponentInChildren<ui::RawImage>(true)->texture(), nullptr);
    EXPECT_NE(vm.videoContents[2].Image, nullptr);
}

}  // namespace
}  // namespace zarvo
