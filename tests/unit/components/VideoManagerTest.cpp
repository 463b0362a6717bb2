/*
 * Drives the presentation builder through its pages with scripted service replies, and checks what
 * it sends, logs, shows and clears. The harness's transport holds each request until the test
 * answers it, so control alternates between running frames and replying. GenerateDeck is the
 * shared route to a finished deck: a moderation reply, a chat reply, then pictures while frames
 * run. A fatal assertion inside it returns only from the helper, so callers wrap it in
 * ASSERT_NO_FATAL_FAILURE. The parameterised suites vary the remote configuration, while the reset
 * tests follow the deck's lists and edit boxes through a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Managers/VideoManager.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/LocalPreferences.h"
#include "platform/ui/kit/ModalWindow.h"
#include "tests/support/BuilderHarness.h"

namespace zarvo::test {
namespace {

using Pending = ScriptedTransport::Pending;

// The name is compared exactly, case included, and the first match wins. A missing header yields a
// marker text instead of an empty string, so it can't pass for a header with an empty value and
// the failure message names it.
std::string Header(const http::RequestSpec& spec, const std::string& name) {
    for (const auto& [key, value] : spec.headers)
        if (key == name) return value;
    return "<no " + name + " header>";
}

// The oldest waiting request whose address contains `part`, running a few frames for it to go out.
Pending* Request(BuilderHarness& h, const std::string& part) {
    // The waiting list is searched before each tick, so a request that is already out is returned
    // without a frame passing. The result is null when none turns up, and callers assert on that
    // before they use the pointer.
    for (int frame = 0; frame < 10; ++frame) {
        for (Pending* p : h.web->Waiting())
            if (p->spec.url.find(part) != std::string::npos) return p;
        h.Tick();
    }
    return nullptr;
}

// Fragments, not whole addresses: they are matched with find() anywhere in the request's address.
constexpr const char* kModeration = "/v1/moderations";
constexpr const char* kChat = "/v1/chat/completions";
constexpr const char* kPicture = "/prompt/";

// Makes a five-slide deck the way a person does, answering every request as the services would,
// until the editor page shows the finished deck.
void GenerateDeck(BuilderHarness& h, const std::string& keywords) {
    h.Type(keywords);
    h.PressMake();
    Pending* moderation = Request(h, kModeration);
    ASSERT_NE(moderation, nullptr);
    h.web->Ok(*moderation, BuilderHarness::ModerationReply(false));
    Pending* chat = Request(h, kChat);
    ASSERT_NE(chat, nullptr);
    h.web->Ok(*chat, BuilderHarness::ChatReply(BuilderHarness::DeckJson(5)));
    // The limit of 2000 ticks of 0.1 keeps a deck that never finishes from hanging the run.
    // Pictures are answered on every step, because requests that go out in later frames need a
    // reply too.
    for (int step = 0; step < 2000 && !h.Shown("MainPage"); ++step) {
        for (Pending* p : h.web->Waiting())
            if (p->spec.url.find(kPicture) != std::string::npos)
                h.web->Ok(*p, BuilderHarness::PictureBytes());
        h.Tick(0.1);
    }
    ASSERT_TRUE(h.Shown("MainPage")) << "the deck never finished";
}

int NewsWindowCount(BuilderHarness& h) {
    return h.Find("NewsWindows")->childCount() - 1;
}  // less the template

// --- start-up

TEST(VideoManager, AtCreationPublishesItselfAndKeepsTheScreenAwake) {
    BuilderHarness h;
    // The static instance must be the very component on the Managers object, not a second one.
    EXPECT_EQ(VideoManager::Instance.get(), h.Find("Managers")->GetComponent<VideoManager>());
    EXPECT_TRUE(h.app->device().neverSleep());
}

struct KeyCase {
    const char* name;
    HarnessOptions options;
    bool dropKeyAndRefetch;  // the configuration read again, now without the key
    std::string authorization;
    // GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
    // failure instead of the bytes of the struct.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

struct VideoManagerKey : ::testing::TestWithParam<KeyCase> {};

// Both services are checked in turn. Without a key the header is still sent, holding just the
// "Bearer " prefix, so those cases expect that text and not a missing header.
TEST_P(VideoManagerKey, TheConfiguredKeyGoesOutWithEveryServiceRequest) {
    BuilderHarness h(GetParam().options);
    if (GetParam().dropKeyAndRefetch) {
        // Replaces the harness's configuration with one that has no key. The temporary stream
        // closes at the end of the statement, so the file is complete before the fetch below reads
        // it. The key read at start-up must then be dropped, not kept.
        std::ofstream(h.folder / "remote-config.json") << R"({"isNewsAvailable":false})";
        h.app->remoteConfig().FetchConfigs({}, {});
        h.Tick();
    }
    h.Type("solar energy");
    h.PressMake();
    Pending* moderation = Request(h, kModeration);
    ASSERT_NE(moderation, nullptr);
    EXPECT_EQ(Header(moderation->spec, "Authorization"), GetParam().authorization);
    // The chat request is the second one checked, and the builder's sequence reaches it through
    // this reply.
    h.web->Ok(*moderation, BuilderHarness::ModerationReply(false));
    Pending* chat = Request(h, kChat);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(Header(chat->spec, "Authorization"), GetParam().authorization);
}

HarnessOptions Options(std::string key, bool writeRemoteConfig = true) {
    HarnessOptions o;
    o.key = std::move(key);
    o.writeRemoteConfig = writeRemoteConfig;
    return o;
}

// The KeyMissing case starts with a key and loses it at the second fetch; NoConfiguration has no
// file to read from the start. The lambda's names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    VideoManager, VideoManagerKey,
    ::testing::Values(KeyCase{"Configured", Options("test-key"), false, "Bearer test-key"},
                      KeyCase{"EmptyKey", Options(""), false, "Bearer "},
                      KeyCase{"KeyMissing", Options("test-key"), true, "Bearer "},
                      KeyCase{"NoConfiguration", Options("", false), false, "Bearer "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoManager, TheKeyNeverReachesTheLogEvenWhenTyped) {
    const std::string key = "sk-zarvo-log-check-5b21";
    BuilderHarness h(Options(key));
    // The chat request's body is logged, and it carries the keywords.
    ASSERT_NO_FATAL_FAILURE(GenerateDeck(h, "about " + key));
    // With nothing captured the loop below would pass without checking anything.
    ASSERT_FALSE(h.log.texts().empty());
    for (const auto& line : h.log.texts()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

struct NewsCase {
    const char* name;
    bool available;
    std::string title, body;
    int windows;
    friend void PrintTo(const NewsCase& c, std::ostream* os) { *os << c.name; }
};

struct VideoManagerNews : ::testing::TestWithParam<NewsCase> {};

TEST_P(VideoManagerNews, TheConfigurationsNewsOpensOneWindowWhenAvailable) {
    const NewsCase& c = GetParam();
    HarnessOptions options;
    options.newsAvailable = c.available;
    options.newsTitle = c.title;
    options.news = c.body;
    BuilderHarness h(options);
    h.RunFor(1.0);
    // The count is compared exactly, so a second window opened during the run fails as well as a
    // missing one.
    ASSERT_EQ(NewsWindowCount(h), c.windows) << "the configuration is fetched once";
    // With no window there is no child 1 to look at.
    if (c.windows == 0) return;
    // Child 0 is the template, so the first opened window is child 1.
    auto* window = h.Find("NewsWindows")->GetChild(1)->GetComponent<ui::kit::ModalWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isOn());
    EXPECT_TRUE(window->gameObject().activeInHierarchy());
    EXPECT_EQ(window->windowTitle->text(), c.title);
    EXPECT_EQ(window->windowDescription->text(), c.body);
}

// The flag alone decides: texts without the flag open nothing, and the flag without texts still
// opens a window.
INSTANTIATE_TEST_SUITE_P(VideoManager, VideoManagerNews,
                         ::testing::Values(NewsCase{"NotAvailable", false, "Update", "New icons",
                                                    0},
                                           NewsCase{"Available", true, "Update", "New icons", 1},
                                           NewsCase{"AvailableWithoutTexts", true, "", "", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- reset

struct VideoManagerReset : ::testing::Test {
    BuilderHarness h;
    // Bound from the harness, so it must stay declared after it; members are initialised in order
    // of declaration.
    VideoManager& builder = h.builder();

    // The template box lives in the same list as its copies: it is child 0, and the deck's boxes
    // start at child 1.
    engine::Object& BoxList() { return *builder.SubtitleBox->parent(); }
    // Call this after a tick, since removed boxes stay in the list until the frame ends. The fatal
    // check on the child count guards the GetChild(0) that follows it.
    void ExpectEmptyDeck() {
        EXPECT_TRUE(builder.Images.empty());
        EXPECT_TRUE(builder.SlideTitles.empty());
        EXPECT_TRUE(builder.SlideContents.empty());
        EXPECT_TRUE(builder.videoContents.empty());
        EXPECT_TRUE(builder.SubtitleBoxes.empty());
        ASSERT_EQ(BoxList().childCount(), 1);
        EXPECT_EQ(BoxList().GetChild(0), builder.SubtitleBox.get()) << "the template alone";
        EXPECT_EQ(builder.durationBar->value(), 0.f);
        EXPECT_EQ(builder.LoadingStatus->text(), "AI is making the presentation. please wait! ");
    }
};

TEST_F(VideoManagerReset, OnAnEmptyDeckLeavesAnEmptyDeckAndTheWaitingText) {
    // Puts in a different text first, so that finding the waiting text afterwards proves the reset
    // wrote it.
    builder.LoadingStatus->SetText("Checking Moderation...");
    builder.MakeAnotherVideo();
    h.Tick();
    ExpectEmptyDeck();
}

TEST_F(VideoManagerReset, AfterADeckRemovesItsBoxesAtTheEndOfTheFrameAndKeepsTheRest) {
    ASSERT_NO_FATAL_FAILURE(GenerateDeck(h, "solar energy"));
    ASSERT_EQ(builder.SubtitleBoxes.size(), 6u);  // the deck's title and five slides
    ASSERT_EQ(builder.SlideTitles.size(), 5u);
    // A value other than zero, confirmed on the next line, makes the later check for 0 mean
    // something.
    builder.durationBar->SetValue(3);
    ASSERT_EQ(builder.durationBar->value(), 3.f);
    // A copy, because the reset empties the builder's own list. These references turn false once
    // their objects are destroyed, which is how the test sees when the boxes go.
    std::vector<engine::Ref<engine::Object>> boxes = builder.SubtitleBoxes;
    // A root object outside the box list, so the reset has no reason to destroy it and the
    // reference to it can be checked afterwards.
    engine::Object& selected = h.engine().CreateRoot("Selected");
    builder.LastSelectedBox = &selected;
    builder.KeywordsField->SetText("next topic");
    const std::string savedTitle = h.app->prefs().GetString("CurrentVideoTitle", "<none>");
    ASSERT_EQ(savedTitle, "solar energy");

    // Reset from inside a frame, as a control would; count the boxes still there late in it.
    bool armed = true;
    // Stays at -1 until the render hook has counted, so a hook that never ran can't be mistaken
    // for a count of zero.
    int boxesLateInTheFrame = -1;
    const int reset = h.engine().AddHook(engine::Phase::Input, [&] {
        // The exchange disarms the hook on its first call, so the reset runs just once however
        // often the phase comes round.
        if (std::exchange(armed, false)) builder.MakeAnotherVideo();
    });
    const int count = h.engine().AddHook(engine::Phase::Render, [&] {
        if (boxesLateInTheFrame >= 0) return;
        boxesLateInTheFrame = 0;
        for (auto& box : boxes) boxesLateInTheFrame += box ? 1 : 0;
    });
    h.Tick();
    // Both hooks capture locals of this test by reference, while the engine belongs to the fixture
    // and outlives them, so they are removed before the test body ends.
    h.engine().RemoveHook(reset);
    h.engine().RemoveHook(count);

    // All six boxes outlive the reset within its frame; the loop below finds them gone once the
    // tick is over.
    EXPECT_EQ(boxesLateInTheFrame, 6);
    for (auto& box : boxes) EXPECT_FALSE(box) << "every edit box is gone after the frame";
    ExpectEmptyDeck();
    EXPECT_EQ(builder.LastSelectedBox.get(), &selected);
    EXPECT_EQ(builder.KeywordsField->text(), "next topic");
    EXPECT_EQ(h.app->prefs().GetString("CurrentVideoTitle", "<none>"), savedTitle);
}

TEST_F(VideoManagerReset, AfterAnEditedDeckRemovesEveryBoxAndTheNextDeckStartsAtIndexZero) {
    ASSERT_NO_FATAL_FAILURE(GenerateDeck(h, "solar energy"));
    // Two slides added, one of them moved up past a generated one, a generated one removed.
    builder.AddContent();
    builder.AddContent();
    // The list now holds the template at 0, the title at 1, slides at 2 to 6 and the added boxes
    // at 7 and 8. This is the one at 8; two moves bring it to 6, ahead of the last generated
    // slide.
    engine::Object* added = BoxList().GetChild(BoxList().childCount() - 1);
    builder.MoveContentToUp(added);
    builder.MoveContentToUp(added);
    // Child 2 is the first slide, as child 1 is the deck's title. Six boxes plus two added less
    // this one gives the 7 expected below.
    builder.RemoveContent(BoxList().GetChild(2));
    h.Tick();
    ASSERT_EQ(BoxList().childCount(), 1 + 7);
    ASSERT_EQ(builder.videoContents.size(), 7u);
    std::vector<engine::Ref<engine::Object>> boxes;
    for (int i = 1; i < BoxList().childCount(); ++i) boxes.emplace_back(BoxList().GetChild(i));

    builder.MakeAnotherVideo();
    h.Tick();
    for (auto& box : boxes) EXPECT_FALSE(box) << "added and moved boxes go too";
    ExpectEmptyDeck();

    // The keyword page again, and a new deck: its lists and boxes pair from index 0.
    builder.MainPage->SetActive(false);
    // The editor page has to be hidden as well: GenerateDeck stops as soon as that page is shown,
    // so leaving it on would end the second run's picture loop at once.
    builder.KeywordsPage->SetActive(true);
    ASSERT_NO_FATAL_FAILURE(GenerateDeck(h, "wind power"));
    ASSERT_EQ(builder.SlideTitles.size(), 5u);
    EXPECT_EQ(BoxList().childCount(), 1 + 6);
    ASSERT_EQ(builder.videoContents.size(), 6u);
    // Index 0 is the deck's title, which has no entry in SlideTitles, so the slide lists run one
    // behind. For k = 1 the content pairs with SlideTitles[0], and its box is child 2, after the
    // template and the title.
    for (std::size_t k = 1; k < 6; ++k) {
        EXPECT_EQ(builder.videoContents[k].Title, builder.SlideTitles[k - 1]);
        EXPECT_EQ(builder.SubtitleBoxes[k].get(), BoxList().GetChild(static_cast<int>(k) + 1));
    }
}

}  // namespace
}  // namespace zarvo::test
