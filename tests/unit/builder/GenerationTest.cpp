// The road from keywords to an open editor, on a manual clock with every web reply given by hand:
// the order of the steps, what each request carries, the texts shown, and the pacing.
#include <gtest/gtest.h>

#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/SlidingNotifyManager.h"
#include "Scripts/Managers/VideoManagerReplies.h"
#include "Scripts/Vars.h"
#include "platform/json/Json.h"
#include "platform/prefs/LocalPreferences.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/kit/SlidingNotification.h"
#include "tests/support/BuilderHarness.h"

namespace zarvo {
namespace {

using test::BuilderHarness;
using Pending = test::ScriptedTransport::Pending;
using Headers = std::vector<std::pair<std::string, std::string>>;

// Drives a VideoManager from typed keywords to the open editor, with the test standing in for the
// web server. PassModeration leaves the chat request waiting, AnswerChat hands over a deck and
// lets the picture step begin, and AnswerPictures serves pictures until MainPage shows, so a full
// run calls them in that order. A reply given through h.web takes effect on a later tick, which is
// why the helpers tick after answering. The tests share nothing but this fixture; h has to stay
// declared before vm, because vm is initialised from it.
struct Generation : ::testing::Test {
    BuilderHarness h;
    VideoManager& vm = h.builder();

    ui::kit::SlidingNotification& note() {
        return *SlidingNotifyManager::instance->notificationManager;
    }
    std::string status() { return vm.LoadingStatus->text(); }
    std::string counter() { return vm.DownloadedCount->text(); }

    // Looks at the waiting request without taking it off the queue: until it is answered, a second
    // call gives the same one. Tests rely on that when they check a body and then answer with
    // another Next().
    Pending& Next() {
        Pending* p = h.web->Next();
        EXPECT_NE(p, nullptr) << "a request should be waiting";
        return *p;
    }
    // Types, presses make and answers the moderation as clean.
    void PassModeration(const std::string& keywords = "Solar energy") {
        h.Type(keywords);
        h.PressMake();
        h.web->Ok(Next(), BuilderHarness::ModerationReply(false));
        h.Tick();
    }
    void AnswerChat(const std::string& deck) {
        h.web->Ok(Next(), BuilderHarness::ChatReply(deck));
        h.Tick();
    }
    // Answers each picture request as it comes until the editor opens (bounded).
    void AnswerPictures(int width = 64, int height = 32) {
        // 2000 rounds of 0.1 seconds give 200 seconds on the manual clock, well above the 70
        // seconds that five pauses of 14 seconds need. The bound turns a generation that stalls
        // into a failed check instead of an endless loop.
        for (int i = 0; i < 2000 && !h.Shown("MainPage"); ++i) {
            // Asks the transport directly because having no request waiting is normal during a
            // pause, and the Next() helper would report it as a failure.
            if (auto* p = h.web->Next()) h.web->Ok(*p, BuilderHarness::PictureBytes(width, height));
            h.Tick(0.1);
        }
    }
    // The state that moderation, chat and picture failures have in common. It leaves out the
    // keyword field and the slide lists, which callers check themselves where they matter.
    void ExpectFailureShown(const std::string& description) {
        EXPECT_TRUE(note().isOn());
        EXPECT_EQ(note().Title, "Error");
        EXPECT_EQ(note().Description, description);
        EXPECT_FALSE(h.Shown("LoadingPanel"));
        EXPECT_FALSE(vm.CancelProcessBtn->gameObject().activeSelf());
        EXPECT_TRUE(vm.Content.empty());
    }
    // all() keeps answered requests as well as waiting ones, so a count of 0 means that no chat
    // request has gone out since the fixture was built.
    int ChatRequests() {
        int n = 0;
        for (auto& p : h.web->all()) n += p.spec.url.ends_with("/v1/chat/completions");
        return n;
    }
};

TEST_F(Generation, MakeButtonFollowsWhetherTheKeywordsAreBlank) {
    struct Case {
        const char* text;
        bool pressable;
    } cases[] = {
        {"", false}, {" \t\r\n", false}, {"\xC2\xA0\xE3\x80\x80", false},  // no-break, ideographic
        {"a", true}, {"  x  ", true},    {"\xE2\x80\x8B", true}};  // zero-width space is no blank
    for (const auto& c : cases) {
        // Makes the button pressable first, so a blank case has to switch it off and cannot pass
        // on a state left from before.
        h.Type("something");
        h.Type(c.text);
        EXPECT_EQ(static_cast<bool>(vm.MakeVidBtn->interactable), c.pressable)
            << '"' << c.text << '"';
    }
}

TEST_F(Generation, ModerationRequestCarriesTheKeywordsAsJsonWithItsHeadersInOrder) {
    h.Type("Say \"hi\" \\ now \xE6\x97\xA5\xE6\x9C\xAC");
    h.PressMake();
    EXPECT_TRUE(h.Shown("LoadingPanel"));
    EXPECT_TRUE(vm.CancelProcessBtn->gameObject().activeSelf());
    EXPECT_EQ(status(), "Checking Moderation...");
    auto& p = Next();
    EXPECT_EQ(p.spec.method, "POST");
    EXPECT_EQ(p.spec.url, "https://llm.test/v1/moderations");
    // Comparing vectors of pairs checks the order too. Here Content-Type comes first; the chat
    // request sends the same two headers the other way round.
    EXPECT_EQ(p.spec.headers, (Headers{{"Content-Type", "application/json"},
                                       {"Authorization", "Bearer test-key"}}));
    EXPECT_EQ(p.spec.body, "{\"input\":\"Say \\\"hi\\\" \\\\ now \xE6\x97\xA5\xE6\x9C\xAC\"}");
    // The stored title is the text as typed, without the escaping that the request body needs.
    EXPECT_EQ(h.app->prefs().GetString("CurrentVideoTitle"),
              "Say \"hi\" \\ now \xE6\x97\xA5\xE6\x9C\xAC");
    // The keyword field is one line; a line break in the keywords would go out escaped.
    EXPECT_EQ(json::Write(ModerationRequest{"a\nb\tc"}), "{\"input\":\"a\\nb\\tc\"}");
}

TEST_F(Generation, ModerationFailuresTakeTheFailurePathAndSendNoChat) {
    // A transport failure shows the transport's own error text, an unreadable reply shows one
    // fixed sentence, and a flagged input has a sentence of its own. The chat step differs: there
    // every failure in the table gives the same text.
    struct Case {
        const char* name;
        std::function<void(test::ScriptedTransport&, Pending&)> answer;
        const char* description;
    } cases[] = {
        {"refused key", [](auto& w, auto& p) { w.Fail(p, 401); }, "HTTP/1.1 401"},
        {"no connection", [](auto& w, auto& p) { w.Unreachable(p); },
         "Cannot connect to destination host"},
        {"not JSON", [](auto& w, auto& p) { w.Ok(p, "<html>oops</html>"); },
         "Couldn't check your keywords. Please try again later."},
        {"no results", [](auto& w, auto& p) { w.Ok(p, R"({"id":"m","results":[]})"); },
         "Couldn't check your keywords. Please try again later."},
        {"null result", [](auto& w, auto& p) { w.Ok(p, R"({"results":[null]})"); },
         "Couldn't check your keywords. Please try again later."},
        {"flagged", [](auto& w, auto& p) { w.Ok(p, BuilderHarness::ModerationReply(true)); },
         "Your input contains a word that is not allowed. Please try again."},
    };
    // The cases run one after another on the same builder, so they also show that a failure leaves
    // it ready for another press of the make button.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.Type("Solar energy");
        h.PressMake();
        c.answer(*h.web, Next());
        h.Tick();
        ExpectFailureShown(c.description);
        // The keywords survive a failure so the user can try again without retyping; they are
        // cleared only once a deck has been built.
        EXPECT_EQ(vm.KeywordsField->text(), "Solar energy");
        EXPECT_EQ(ChatRequests(), 0);
        EXPECT_TRUE(vm.SlideContents.empty());
        // Without this wait, the isOn check of the next case could be met by the notification of
        // this one.
        h.RunFor(4);  // the notification closes
    }
}

TEST_F(Generation, OnlyTheFirstModerationResultDecidesAndUnknownMembersAreIgnored) {
    h.Type("Solar energy");
    h.PressMake();
    // The second result is flagged. If the builder looked past the first, it would take the
    // failure path and the chat count below would be 0.
    h.web->Ok(
        Next(),
        R"({"results":[{"flagged":false,"categories":{"hate":false,"brand-new":true},"extra":1},
                                      {"flagged":true}], "novel": {"x": [1,2]}})");
    h.Tick();
    EXPECT_EQ(ChatRequests(), 1);
    EXPECT_TRUE(h.log.Contains("False"));
}

TEST_F(Generation, PastedLineBreaksAndTabsReachTheRequestsAsBlanks) {
    // The pair \r\n has to become one blank, not two, while a lone \r, \t or \n becomes one blank
    // as well: "line\r\nsecond" turns into "line second".
    h.Type("first line\r\nsecond line\rthird\tfourth\nend");
    const std::string keywords = "first line second line third fourth end";
    EXPECT_EQ(vm.KeywordsField->text(), keywords);
    h.PressMake();
    EXPECT_EQ(Next().spec.body, "{\"input\":\"" + keywords + "\"}");
    EXPECT_EQ(h.app->prefs().GetString("CurrentVideoTitle"), keywords);
    h.web->Ok(Next(), BuilderHarness::ModerationReply(false));
    h.Tick();
    // The quotes around the topic appear with a backslash in the needle because the whole prompt
    // is itself a JSON string.
    EXPECT_NE(Next().spec.body.find("topic \\\"" + keywords + "\\\" with"), std::string::npos);
}

TEST_F(Generation, ChatRequestIsTheNineLineBodyByteForByteAndIsLogged) {
    PassModeration("Solar energy");
    EXPECT_EQ(status(), "Writing Content...");
    auto& p = Next();
    EXPECT_EQ(p.spec.url, "https://llm.test/v1/chat/completions");
    EXPECT_EQ(p.spec.headers, (Headers{{"Authorization", "Bearer test-key"},
                                       {"Content-Type", "application/json"}}));
    // Nine lines joined by eight \r\n pairs, with none after the closing brace. The prompt is a
    // single one of those lines; it is split here just to fit the source width, so a blank lost at
    // a seam between two literals would change the expected bytes.
    const std::string expected =
        "{\r\n  \"model\": \"gpt-3.5-turbo\",\r\n  \"messages\": [\r\n    {\r\n      \"role\": "
        "\"user\",\r\n"
        "      \"content\": \"Make a powerpoint presentation with five slides about the topic "
        "\\\"Solar energy\\\" with "
        "each slide having around 200 words. It should be technical and complex. Answer should be "
        "as a valid json "
        "object with this structure: 1) 'title' field representing title of ppt 2) 'slides' field "
        "representing "
        "array of slides 3) Each 'slide' having: 'title', 'content' fields. Also, 'content' is a "
        "list of strings "
        "representing points each not having more than 20 words. Double Check that output is a "
        "valid json and that "
        "the number of slides is correct.\"\r\n    }\r\n  ]\r\n}";
    EXPECT_EQ(p.spec.body, expected);
    EXPECT_TRUE(h.log.Contains(expected));
}

TEST_F(Generation, KeywordsWithQuotesBackslashesAndControlsStayExactInsideTheContent) {
    // The hex escape ends after 01 because g is not a hex digit; a letter from a to f in its place
    // would be read as part of the character.
    const std::string keywords = "a \"b\" c\\d\ne\tf\x01g";
    const std::string body = VideoManager::ChatRequestBody(keywords);
    EXPECT_NE(body.find("topic \\\"a \\\"b\\\" c\\\\d\\ne\\tf\\u0001g\\\" with"), std::string::npos)
        << body;
}

TEST_F(Generation, ADeckBuildsTheTitleSlideAndOneBoxPerSlideWithPoints) {
    PassModeration();
    AnswerChat(
        R"({"title":"Sun","slides":[{"title":"One","content":["a","b","c"]},{"title":"Empty","content":[]},
                 {"title":"NoPoints"},null,{"content":["only"]}]})");
    // Entry 0 is the empty text of the title slide. A slide's points are joined with blanks and
    // end in a newline, so "a", "b", "c" give "a b c\n". The slides with an empty list, without a
    // list, and the null one add nothing.
    EXPECT_EQ(vm.SlideContents, (std::vector<std::string>{"", "a b c\n", "only\n"}));
    // The title slide has no entry here, so the title for SlideContents[k] is SlideTitles[k - 1].
    // A slide without a title still adds an empty string, which keeps the two lists in step.
    EXPECT_EQ(vm.SlideTitles, (std::vector<std::string>{"One", ""}));
    // Just the title slide's placeholder so far: the other pictures arrive one by one as their
    // requests are answered.
    ASSERT_EQ(vm.Images.size(), 1u);
    EXPECT_EQ(vm.Images[0], vm.PlaceholderImage);
    ASSERT_EQ(vm.videoContents.size(), 1u);
    EXPECT_EQ(vm.videoContents[0].Title, "Sun");
    EXPECT_EQ(vm.videoContents[0].Description, "");
    ASSERT_EQ(vm.SubtitleBoxes.size(), 3u);
    auto* list = vm.SubtitleBox->parent();
    // The template SubtitleBox stays in the list as child 0, so three boxes make four children.
    // The title slide's box is child 1 and the first content slide's is child 2.
    ASSERT_EQ(list->childCount(), 4);
    auto* first = list->GetChild(2)->GetComponent<Vars>();
    // The box shows the text without the closing newline that SlideContents keeps.
    EXPECT_EQ(first->DescriptionField->text(), "a b c");
    EXPECT_EQ(first->TitleField->text(), "One");
    EXPECT_TRUE(list->GetChild(2)->activeSelf());
    EXPECT_EQ(vm.KeywordsField->text(), "") << "cleared after success";
    EXPECT_EQ(status(),
              "Generating best images for your presentation using our AI. Keep the app open.");
    // The title slide's placeholder counts as done from the start, so a deck of three begins at
    // 1/3, not 0/3.
    EXPECT_EQ(counter(), "Generating Images: 1/3");
}

TEST_F(Generation, LenientDeckTextIsRead) {
    PassModeration();
    // Covers block and line comments, single-quoted strings, bare member names, and names in other
    // letter cases such as Title and SLIDES. The \n after "the slides" matters, since it ends the
    // line comment.
    AnswerChat(
        "/* deck */ {'Title': 'Sun', // the slides\n SLIDES: [{title: 'One', 'Content': ['a', "
        "'b']}]}");
    EXPECT_EQ(vm.SlideContents, (std::vector<std::string>{"", "a b\n"}));
    EXPECT_EQ(vm.videoContents[0].Title, "Sun");
}

TEST_F(Generation, UnreadableChatRepliesTakeTheFailurePathAndTheWatchReportsAtThirtySeconds) {
    const std::string notWritten = "Couldn't write content. Please try again later.";
    struct Case {
        const char* name;
        std::function<void(test::ScriptedTransport&, Pending&)> answer;
    } cases[] = {
        {"rate limit",
         [](auto& w, auto& p) { w.Fail(p, 429, R"({"error":{"message":"Rate limit"}})"); }},
        {"server error", [](auto& w, auto& p) { w.Fail(p, 500); }},
        {"not JSON", [](auto& w, auto& p) { w.Ok(p, "Bad gateway"); }},
        {"no choices", [](auto& w, auto& p) { w.Ok(p, R"({"choices":[]})"); }},
        {"null choice", [](auto& w, auto& p) { w.Ok(p, R"({"choices":[null]})"); }},
        {"no message", [](auto& w, auto& p) { w.Ok(p, R"({"choices":[{"index":0}]})"); }},
        {"number too big",
         [](auto& w, auto& p) { w.Ok(p, R"({"created":99999999999,"choices":[]})"); }},
        {"blank content", [](auto& w, auto& p) { w.Ok(p, BuilderHarness::ChatReply(" \n ")); }},
        {"fenced deck",
         [](auto& w, auto& p) {
             // The deck inside the fence is a good one, yet the step fails: the reply's content
             // has to be the JSON itself, with no fence or sentence around it.
             w.Ok(p,
                  BuilderHarness::ChatReply("```json\n" + BuilderHarness::DeckJson(2) + "\n```"));
         }},
        {"deck after a sentence",
         [](auto& w, auto& p) {
             w.Ok(p, BuilderHarness::ChatReply("Here: " + BuilderHarness::DeckJson(2)));
         }},
        {"no slides",
         [](auto& w, auto& p) { w.Ok(p, BuilderHarness::ChatReply(R"({"title":"x"})")); }},
        {"null slides",
         [](auto& w, auto& p) {
             w.Ok(p, BuilderHarness::ChatReply(R"({"title":"x","slides":null})"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PassModeration();
        // Taken right after the chat step begins, so the thirty seconds of the watch are measured
        // from here.
        const auto started = h.clock.Now();
        c.answer(*h.web, Next());
        h.Tick();
        ExpectFailureShown(notWritten);
        EXPECT_TRUE(vm.SlideContents.empty());
        EXPECT_EQ(vm.KeywordsField->text(), "Solar energy");
        // Runs to 29.9 seconds after the start, less the time the tick has already used. The 0.2
        // seconds further down then cross the thirty-second mark.
        h.RunFor(engine::ToSeconds(started + engine::Seconds(29.9) - h.clock.Now()));
        // The description still holds its last text although the notification has had time to
        // close, so an early report from the watch would show up here.
        EXPECT_EQ(note().Description, notWritten);
        h.RunFor(0.2);
        // The watch is not stopped by the failure: its own message still comes, and takes the
        // place of the earlier one.
        EXPECT_EQ(note().Description,
                  "Couldn't make presentation for your chosen keywords. Try again or choose other "
                  "keywords!");
        h.RunFor(4);
    }
}

TEST_F(Generation, AReplyAfterTheWatchStillBuildsTheDeckAndOpensTheEditor) {
    PassModeration();
    // Five seconds past the watch. It closes the panel and reports, but the chat request stays
    // open and can still be answered.
    h.RunFor(35);
    EXPECT_EQ(
        note().Description,
        "Couldn't make presentation for your chosen keywords. Try again or choose other keywords!");
    EXPECT_FALSE(h.Shown("LoadingPanel"));
    AnswerChat(BuilderHarness::DeckJson(2));
    // DeckJson(2) has two content slides, and the title slide makes three.
    EXPECT_EQ(vm.SlideContents.size(), 3u);
    AnswerPictures();
    EXPECT_TRUE(h.Shown("MainPage"));
    EXPECT_EQ(vm.videoContents.size(), 3u);
}

TEST_F(Generation, PicturesArePacedCountedAndFilledIntoTheRecords) {
    h.app->device().randomOverride = [](int, int max) { return max; };  // 14-second pauses
    PassModeration();
    AnswerChat(BuilderHarness::DeckJson(5));
    EXPECT_EQ(counter(), "Generating Images: 1/6");

    std::vector<std::string> counters;
    std::vector<engine::Ticks> requestTimes;
    engine::Ticks lastPicture = 0;
    // The counter stays in view through the pauses, when the progress indicator is hidden, and
    // through the finishing pauses after the last count.
    int framesCounterHidden = 0, framesInAPause = 0;
    // Two clocks bound this loop: it stops when the editor opens, or after 5000 rounds of at least
    // 0.05 seconds, 250 seconds in all, against about 70 seconds of pauses.
    for (int i = 0; i < 5000 && !h.Shown("MainPage"); ++i) {
        // Once the panel closes the counter goes out of view with it, so frames outside the panel
        // would spoil the count.
        if (h.Shown("LoadingPanel")) {
            framesCounterHidden += !h.Shown("DownloadedCount");
            // A hidden progress indicator marks a frame that lies between two downloads.
            framesInAPause += !h.Shown("DownloadProgress");
        }
        if (auto* p = h.web->Next()) {
            requestTimes.push_back(h.clock.Now());
            EXPECT_EQ(p->spec.method, "GET");
            EXPECT_TRUE(p->spec.headers.empty());
            h.web->Ok(*p, BuilderHarness::PictureBytes(64, 32));  // arrives next frame
            // The counter changes when the reply is handled, so it is read after this tick and not
            // right after Ok.
            h.Tick(0.05);
            counters.push_back(counter());
            lastPicture = h.clock.Now();
        }
        h.Tick(0.05);
    }
    ASSERT_TRUE(h.Shown("MainPage"));
    // Proves that the loop really saw pauses; without it, the zero below could come from a run
    // that had none.
    EXPECT_GT(framesInAPause, 100);
    EXPECT_EQ(framesCounterHidden, 0);
    EXPECT_EQ(counters,
              (std::vector<std::string>{"Generating Images: 2/6", "Generating Images: 3/6",
                                        "Generating Images: 4/6", "Generating Images: 5/6",
                                        "Generating Images: 6/6"}));
    ASSERT_EQ(requestTimes.size(), 5u);
    // Starts at 1 because the first request has no pause before it.
    for (std::size_t i = 1; i < requestTimes.size(); ++i)
        EXPECT_GE(requestTimes[i] - requestTimes[i - 1], engine::Seconds(14))
            << "pause before request " << i;
    // The editor does not open with the last picture: the finishing pauses come first.
    EXPECT_GE(h.clock.Now() - lastPicture, engine::Seconds(4.5));
    // Requests 0 and 1 are the moderation and the chat, so 2 is the first picture. Its prompt is
    // the first content slide's text, with blanks sent as + and the closing newline as %0a.
    EXPECT_EQ(h.web->all()[2].spec.url,
              "https://img.test/prompt/Point+1.1+Point+1.2+Point+1.3%0a?nologo=true");

    ASSERT_EQ(vm.videoContents.size(), 6u);
    // Starts past the title slide, which has no downloaded picture and no entry in SlideTitles.
    for (std::size_t k = 1; k < 6; ++k) {
        EXPECT_EQ(vm.videoContents[k].Image, vm.Images[k]);
        EXPECT_EQ(vm.videoContents[k].Title, vm.SlideTitles[k - 1]);
        EXPECT_EQ(vm.videoContents[k].Description, vm.SlideContents[k]);
        auto* box = vm.SubtitleBoxes[k].get();
        auto* picture = box->GetComponentInChildren<ui::RawImage>(true);
        EXPECT_EQ(picture->texture(), vm.Images[k]);
        // The test picture is 64 by 32, so the fitter must read 64 / 32 = 2.
        EXPECT_FLOAT_EQ(picture->gameObject().GetComponent<ui::AspectRatioFitter>()->aspectRatio(),
                        2.0f);
    }
    // The title slide's box received no downloaded picture, so its fitter stays at 16 to 9.
    EXPECT_FLOAT_EQ(
        vm.SubtitleBoxes[0]->GetComponentInChildren<ui::AspectRatioFitter>(true)->aspectRatio(),
        16.f / 9.f);
    // The slider counts from 0, so six records give a maximum of 5.
    EXPECT_EQ(vm.durationBar->maxValue(), 5);
    EXPECT_EQ(vm.durationBar->value(), 0);
    EXPECT_EQ(status(), "Done...");
    EXPECT_FALSE(h.Shown("LoadingPanel"));
    EXPECT_FALSE(h.Shown("KeywordsPage"));
    EXPECT_FALSE(h.Shown("LoginSignUpPage"));
    EXPECT_EQ(vm.PageTitle->text(), "The Deck");

    // The next presentation's panel does not show this one's count.
    vm.KeywordsPage->SetActive(true);
    h.Type("Tide pools");
    h.PressMake();
    EXPECT_EQ(counter(), "");
}

TEST_F(Generation, ThePauseBetweenPictureRequestsIsDrawnFromTenToFourteenSeconds) {
    // The pause is the drawn number of seconds, no more: at either end of the range the next
    // request goes out within a frame of it.
    for (const int end : {0, 1}) {
        SCOPED_TRACE(end ? "the longest pause" : "the shortest pause");
        std::vector<std::pair<int, int>> drawn;
        // Records the limits asked for as well as choosing the result. Returning max itself shows
        // that 14 is a possible draw, not an excluded bound.
        h.app->device().randomOverride = [&](int min, int max) {
            drawn.emplace_back(min, max);
            return end ? max : min;
        };
        PassModeration();
        AnswerChat(BuilderHarness::DeckJson(3));
        std::vector<engine::Ticks> requestTimes;
        for (int i = 0; i < 2000 && !h.Shown("MainPage"); ++i) {
            if (auto* p = h.web->Next()) {
                requestTimes.push_back(h.clock.Now());
                h.web->Ok(*p, BuilderHarness::PictureBytes());
            }
            h.Tick(0.05);
        }
        ASSERT_TRUE(h.Shown("MainPage"));
        // Three draws for three content slides, although only two gaps between requests can be
        // measured.
        EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>(3, {10, 14}))) << "one draw a slide";
        ASSERT_EQ(requestTimes.size(), 3u);
        const engine::Ticks pause = engine::Seconds(end ? 14 : 10);
        for (std::size_t i = 1; i < requestTimes.size(); ++i) {
            EXPECT_GE(requestTimes[i] - requestTimes[i - 1], pause) << "request " << i;
            // The allowance of 0.1 seconds is two of the 0.05-second frames used in this loop.
            EXPECT_LE(requestTimes[i] - requestTimes[i - 1], pause + engine::Seconds(0.1))
                << "request " << i;
        }
        // Leaves the editor before the second round. With MainPage still shown, the request loop
        // there would end before its first pass.
        h.Find("NewPresentationButton")->GetComponent<ui::Button>()->Press();
    }
}

TEST_F(Generation, APictureFasterThanThePauseStillWaitsForThePauseAndASlowOneIsWaitedFor) {
    PassModeration();
    AnswerChat(BuilderHarness::DeckJson(3));
    h.web->Ok(Next(), BuilderHarness::PictureBytes());  // the first picture at once
    // Stops just short of the ten-second pause; the next 0.4 seconds carry the clock past it, to
    // about 10.2.
    h.RunFor(9.8);
    EXPECT_EQ(h.web->Next(), nullptr) << "no second request before the 10-second pause ends";
    h.RunFor(0.4);
    Pending& second = Next();
    // Longer than the longest pause of 14 seconds but below the 60-second time-out, so the request
    // is still open and has not counted as a failed attempt.
    h.RunFor(25);  // slower than the pause
    EXPECT_EQ(h.web->Waiting().size(), 1u) << "the third slide waits for the second picture";
    h.web->Ok(second, BuilderHarness::PictureBytes());
    // One tick delivers the picture and the next lets the following slide send its request.
    h.Tick();
    h.Tick();
    EXPECT_EQ(h.web->Waiting().size(), 1u);
    // One request waits both before and after the answer, so the count alone proves nothing;
    // comparing addresses shows that it is a different one.
    EXPECT_NE(h.web->Next(), &second);
}

TEST_F(Generation, ABlankSlideGetsThePlaceholderWithoutARequest) {
    PassModeration();
    AnswerChat(
        R"({"title":"T","slides":[{"title":"Blank","content":[" ", ""]},{"title":"Real","content":["x"]}]})");
    // The first content slide's text is "  \n" after joining: blank.
    EXPECT_EQ(vm.Images.size(), 2u);
    EXPECT_EQ(vm.Images[1], vm.PlaceholderImage);
    EXPECT_EQ(counter(), "Generating Images: 1/3") << "no new counter text for a placeholder";
    // Three blanks in a row: one from the log text after the colon, and two from joining " " and
    // "" with a blank.
    EXPECT_TRUE(h.log.Contains("Searching for:   \n"));
    // AnswerChat ticks once, and the request of the second slide is already out, so the blank
    // slide costs no pause either.
    ASSERT_EQ(h.web->Waiting().size(), 1u);
    EXPECT_NE(h.web->Next()->spec.url.find("/prompt/x%0a"), std::string::npos);
}

TEST_F(Generation, AFailedAttemptIsRetriedAfterTwoSeconds) {
    PassModeration();
    AnswerChat(BuilderHarness::DeckJson(1));
    h.web->Fail(Next(), 500);
    h.Tick();
    EXPECT_EQ(h.log.lines().back(),
              (engine::LogLine{engine::LogKind::Error,
                               "Failed to get image from Pollinations. Attempt 1/3"}));
    // Checks both sides of the two-second wait: nothing at 1.9 seconds, a new request by 2.1.
    h.RunFor(1.9);
    EXPECT_EQ(h.web->Next(), nullptr);
    h.RunFor(0.2);
    h.web->Ok(Next(), BuilderHarness::PictureBytes());
    AnswerPictures();
    EXPECT_TRUE(h.Shown("MainPage"));
}

TEST_F(Generation, ThreeFailuresEndTheGenerationForGood) {
    PassModeration();
    AnswerChat(BuilderHarness::DeckJson(3));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // A 60-second time-out counts as one failed attempt, like an error status.
        if (attempt == 2) {
            // Leaves the request unanswered until the time-out ends it, where the other two
            // attempts get a 503.
            h.RunFor(60.1, 0.5);
        } else {
            h.web->Fail(Next(), 503);
            h.Tick();
        }
        EXPECT_TRUE(h.log.Contains("Failed to get image from Pollinations. Attempt " +
                                   std::to_string(attempt) + "/3"));
        EXPECT_TRUE(h.Shown("DownloadProgress")) << "shown until the step ends";
        // Just over the two-second wait, so the next attempt is out when the loop comes round.
        // After the third failure it gives the step time to end.
        h.RunFor(2.05);
    }
    EXPECT_TRUE(h.log.Contains("All retry attempts failed to get image from Pollinations."));
    ExpectFailureShown("Couldn't generate image using AI. Please try again later.");
    EXPECT_FALSE(h.Shown("DownloadProgress"));
    // Far longer than a pause or a retry wait, so a slide still queued would have sent its request
    // by now.
    h.RunFor(120, 0.5);
    EXPECT_EQ(h.web->Next(), nullptr) << "no later slide is requested";
    EXPECT_FALSE(h.Shown("MainPage"));
    EXPECT_TRUE(h.Shown("KeywordsPage"));
    // Just the title slide has a record, while the boxes for all four slides remain: this failure
    // does not clear the deck as cancelling does.
    EXPECT_EQ(vm.videoContents.size(), 1u);
    EXPECT_EQ(vm.SubtitleBoxes.size(), 4u);
}

TEST_F(Generation, APictureBodyThatIsNoPictureStillCounts) {
    PassModeration();
    AnswerChat(BuilderHarness::DeckJson(1));
    // The transfer itself succeeds, so the attempt counts as good and is not retried, whatever the
    // bytes hold. The slide still ends up with a picture of some width.
    h.web->Ok(Next(), "this is not a picture");
    AnswerPictures();
    EXPECT_TRUE(h.Shown("MainPage"));
    ASSERT_EQ(vm.Images.size(), 2u);
    EXPECT_GT(vm.Images[1]->width, 0);
    EXPECT_FALSE(h.log.Contains("Failed to get image from Pollinations. Attempt 1/3"));
}

TEST_F(Generation, ADeckOfTheTitleSlideAloneOpensAfterTheFinishingPauses) {
    PassModeration();
    AnswerChat(R"({"title":"Alone","slides":[]})");
    const auto start = h.clock.Now();
    // Brackets the finishing pauses: still closed after 4.4 seconds, open after 4.6.
    h.RunFor(4.4);
    EXPECT_FALSE(h.Shown("MainPage"));
    h.RunFor(0.2);
    EXPECT_TRUE(h.Shown("MainPage"));
    EXPECT_LT(h.clock.Now() - start, engine::Seconds(4.7));
    // The two are the moderation and the chat.
    EXPECT_TRUE(h.web->all().size() == 2u) << "no picture request";
    EXPECT_EQ(vm.durationBar->maxValue(), 0);
    EXPECT_EQ(vm.durationBar->value(), 0);
}

TEST_F(Generation, CancelStopsEveryStepAndResetsTheDeck) {
    struct Stage {
        const char* name;
        std::function<void(Generation&)> reach;
    } stages[] = {
        {"moderation pending",
         [](Generation& g) {
             g.h.Type("x");
             g.h.PressMake();
         }},
        {"chat pending", [](Generation& g) { g.PassModeration(); }},
        {"pictures",
         [](Generation& g) {
             g.PassModeration();
             g.AnswerChat(BuilderHarness::DeckJson(3));
             g.h.web->Ok(g.Next(), BuilderHarness::PictureBytes());
             g.h.Tick();
         }},
    };
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.name);
        stage.reach(*this);
        // all() also counts finished requests and keeps growing from stage to stage, so the check
        // is against this number and not against zero.
        const auto requests = h.web->all().size();
        // Presses the real button, so the screen's own wiring runs together with the cancel
        // operation. Calling CancelProcess directly leaves the panel open.
        h.Find("CancelButton")->GetComponent<ui::Button>()->Press();
        EXPECT_GE(h.web->aborted(), 1) << "the pending transfer is aborted";
        EXPECT_EQ(status(), "AI is making the presentation. please wait! ");
        EXPECT_TRUE(vm.SlideContents.empty());
        EXPECT_TRUE(vm.Images.empty());
        EXPECT_TRUE(vm.SubtitleBoxes.empty());
        EXPECT_TRUE(h.Shown("KeywordsPage"));
        EXPECT_FALSE(h.Shown("LoadingPanel"));
        // Outlasts the thirty-second watch and the longest pause, so a step or watch left running
        // would show itself.
        h.RunFor(40, 0.5);
        EXPECT_EQ(h.web->all().size(), requests) << "nothing more is requested";
        // The one child left is the template box; the copies made for the slides are gone.
        EXPECT_EQ(vm.SubtitleBox->parent()->childCount(), 1);
        EXPECT_FALSE(note().isOn()) << "the watch was stopped too";
    }
}

TEST_F(Generation, CancelProcessAloneLeavesThePanelAndTheCancelControlToTheScreen) {
    // The cancel button's screen wiring hides them; the operation itself does not.
    PassModeration();
    vm.CancelProcess();
    EXPECT_TRUE(h.Shown("LoadingPanel"));
    EXPECT_TRUE(vm.CancelProcessBtn->gameObject().activeSelf());
    EXPECT_TRUE(h.Shown("KeywordsPage"));
    EXPECT_FALSE(h.Shown("MainPage"));
    EXPECT_FALSE(note().isOn());
    EXPECT_EQ(vm.KeywordsField->text(), "Solar energy");
    EXPECT_TRUE(vm.SlideContents.empty());
}

TEST_F(Generation, TheFailurePathAndCancelHideTheBanner) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument, so the table can call its helpers; each entry brings
        // one run to a different end.
        std::function<void(Generation&)> end;
    } cases[] = {
        {"moderation refused",
         [](Generation& g) {
             g.h.Type("Solar energy");
             g.h.PressMake();
             g.h.web->Ok(g.Next(), BuilderHarness::ModerationReply(true));
             g.h.Tick();
         }},
        {"chat unreadable",
         [](Generation& g) {
             g.PassModeration();
             g.h.web->Ok(g.Next(), "Bad gateway");
             g.h.Tick();
         }},
        {"cancelled",
         [](Generation& g) {
             g.PassModeration();
             g.vm.CancelProcess();
         }},
    };
    auto* ads = AdsManager::Instance.get();
    ASSERT_NE(ads, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ads->CreateBannerView();
        // Taken before the run ends, so the checks below look at the banner that was on screen.
        const auto banner = ads->_bannerView.get();
        ASSERT_TRUE(banner && banner->visible());
        c.end(*this);
        EXPECT_FALSE(banner->visible());
        EXPECT_FALSE(banner->destroyed()) << "hidden, not destroyed";
        // Puts the builder back for the next case, since the three share one fixture; the wait
        // after it lets a notification close.
        vm.MakeAnotherVideo();
        h.RunFor(4);
    }
}

}  // namespace
}  // namespace zarvo

namespace zarvo {
namespace {

TEST_F(Generation, ANewTryAfterAFailureStartsFromAnEmptyDeckAndSilencesTheOldSteps) {
    PassModeration();
    // Past the thirty-second watch, so the panel is closed and the keywords can be sent again
    // while the old chat request is still open.
    h.RunFor(31);  // the watch reports; the chat reply is still out
    // Keeps hold of the old request, because Next() gives the new moderation request after the
    // second press.
    Pending& late = Next();
    h.Type("Wind power");
    h.PressMake();
    EXPECT_TRUE(late.aborted) << "the old chat step is stopped";
    h.web->Ok(Next(), BuilderHarness::ModerationReply(false));
    h.Tick();
    AnswerChat(BuilderHarness::DeckJson(2));
    EXPECT_EQ(vm.SlideContents.size(), 3u);
    // The template, the title slide and two content slides. Boxes left over from an earlier try
    // would raise the number.
    EXPECT_EQ(vm.SubtitleBox->parent()->childCount(), 4);
    AnswerPictures();
    EXPECT_EQ(vm.videoContents.size(), 3u);
}

}  // namespace
}  // namespace zarvo
