// VideoManager: the make button, the moderation step, the chat step with its 30-second watch,
// and cancelling.
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/PresentationClass.h"
#include "Scripts/Managers/SlidingNotifyManager.h"
#include "Scripts/Managers/VideoManager.h"
#include "Scripts/Managers/VideoManagerReplies.h"
#include "Scripts/Vars.h"
#include "platform/config/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/http/WebRequest.h"
#include "platform/json/Json.h"
#include "platform/prefs/LocalPreferences.h"
#include "platform/text/Blank.h"

namespace zarvo {

using engine::Log;
using http::WebRequest;

namespace {

// Every result other than Success counts as a failure, so callers need no separate case for each
// kind of error.
bool Failed(const WebRequest& r) {
    return r.result() != WebRequest::Result::Success;
}

// The space goes before every point but the first, so {"A.", "B."} gives "A. B." with nothing
// trailing, and an empty list gives an empty string.
std::string JoinPoints(const std::vector<std::string>& points) {
    std::string out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) out += ' ';
        out += points[i];
    }
    return out;
}

// ChatRequestBody puts the quoted keywords between these two halves. The field names asked for
// here are the ones GetContent reads back (title, slides, and title and content per slide), so
// prompt and reader have to change together.
constexpr const char* kChatPromptStart =
    "Make a powerpoint presentation with five slides about the topic ";
constexpr const char* kChatPromptEnd =
    " with each slide having around 200 words. It should be technical and complex. Answer should "
    "be as a "
    "valid json object with this structure: 1) 'title' field representing title of ppt 2) 'slides' "
    "field "
    "representing array of slides 3) Each 'slide' having: 'title', 'content' fields. Also, "
    "'content' is a "
    "list of strings representing points each not having more than 20 words. Double Check that "
    "output is a "
    "valid json and that the number of slides is correct.";

}  // namespace

// The make button can be pressed only while the field holds something other than blanks. If either
// control is missing, nothing changes.
void VideoManager::VerifyInput() {
    auto* field = KeywordsField.get();
    auto* button = MakeVidBtn.get();
    if (!field || !button) return;
    button->interactable = !text::IsBlank(field->text());
}

void VideoManager::OnClickGetContent() {
    // A generation that failed or timed out leaves its steps and its partial deck behind; a new
    // one must not build on them (the old slides would come first, and a late reply of the old
    // chat step would add its slides too).
    if (!SlideContents.empty() || engine().scheduler().CountOwnedBy(this) > 0 ||
        (SubtitleBox && SubtitleBox->parent() && SubtitleBox->parent()->childCount() > 1)) {
        // Running steps are stopped before the reset; in the other order a step that is still
        // waiting could write into the state just reset.
        StopAllCoroutines();
        MakeAnotherVideo();
    }
    StartCoroutine(checkModeration());
    // The title is stored at the click because GetContent empties the keywords field once the deck
    // has been read.
    engine().facilities().prefs->SetString("CurrentVideoTitle",
                                           KeywordsField ? KeywordsField->text() : std::string());
}

// Uses the same stop-then-reset order as OnClickGetContent, so no waiting step carries on with the
// cancelled deck.
void VideoManager::CancelProcess() {
    StopAllCoroutines();
    MakeAnotherVideo();
    if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBannerAd();
}

// The first step of a generation and the gate to the chat step: GetContent starts only after a
// readable reply whose first result is not flagged. Each other outcome goes through
// TakeGenerationFailurePath and ends the routine.
engine::Routine VideoManager::checkModeration() {
    if (auto* cancel = CancelProcessBtn.get()) cancel->gameObject().SetActive(true);
    if (auto* panel = loadingPanel.get()) panel->SetActive(true);
    if (auto* status = LoadingStatus.get()) status->SetText("Checking Moderation...");

    const std::string body =
        json::Write(ModerationRequest{KeywordsField ? KeywordsField->text() : ""});
    auto request = WebRequest::Post(
        engine().facilities().settings->languageModelBaseUrl + "/v1/moderations", body);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetRequestHeader("Authorization", "Bearer " + APIKey);
    co_await request->SendWebRequest(engine().facilities().web);

    // A failed request passes on its own error text; the later failures have none and use fixed
    // messages.
    if (Failed(*request)) {
        TakeGenerationFailurePath(request->error());
        co_return;
    }
    auto reply = json::Read<ModerationRoot>(request->text());
    // Each layer can be absent on its own: the reply, the list, its first entry. The tests run
    // from the outside in, so nothing empty is dereferenced. One input is sent, so one result is
    // looked at.
    if (!reply || !reply->results || reply->results->empty() || !reply->results->front()) {
        TakeGenerationFailurePath("Couldn't check your keywords. Please try again later.");
        co_return;
    }
    const bool flagged = reply->results->front()->flagged;
    Log::Info(flagged ? "True" : "False");
    if (flagged) {
        TakeGenerationFailurePath(
            "Your input contains a word that is not allowed. Please try again.");
        co_return;
    }
    request.reset();  // released before the next step starts
    StartCoroutine(GetContent());
}

// The body is assembled by hand, so the whole prompt has to be escaped, including the quotes
// placed around the keywords. Unescaped, the quotes in topic "cats" would already end the JSON
// string early.
std::string VideoManager::ChatRequestBody(const std::string& keywords) {
    const std::string content =
        std::string(kChatPromptStart) + "\"" + keywords + "\"" + kChatPromptEnd;
    return "{\r\n"
           "  \"model\": \"gpt-3.5-turbo\",\r\n"
           "  \"messages\": [\r\n"
           "    {\r\n"
           "      \"role\": \"user\",\r\n"
           "      \"content\": \"" +
           json::Escape(content) +
           "\"\r\n"
           "    }\r\n"
           "  ]\r\n"
           "}";
}

// Asks for the deck, then reads JSON twice: first the service's reply, then the message text
// inside it, which is itself a JSON document. The slides fill the deck lists and the edit boxes
// before LoadImages takes over.
engine::Routine VideoManager::GetContent() {
    if (auto* panel = loadingPanel.get()) panel->SetActive(true);
    // Started before the request is sent, so the 30 seconds include the time spent waiting for the
    // reply.
    StartCoroutine(CheckContentTimeOut());
    if (auto* cancel = CancelProcessBtn.get()) cancel->gameObject().SetActive(true);
    if (auto* status = LoadingStatus.get()) status->SetText("Writing Content...");

    const std::string body = ChatRequestBody(KeywordsField ? KeywordsField->text() : "");
    auto request = WebRequest::Post(
        engine().facilities().settings->languageModelBaseUrl + "/v1/chat/completions", body);
    request->SetRequestHeader("Authorization", "Bearer " + APIKey);
    request->SetRequestHeader("Content-Type", "application/json");
    Log::Info(body);
    co_await request->SendWebRequest(engine().facilities().web);

    constexpr const char* kNotWritten = "Couldn't write content. Please try again later.";
    if (Failed(*request)) {
        TakeGenerationFailurePath(kNotWritten);
        co_return;
    }
    auto reply = json::Read<GPT3Root>(request->text());
    // Stays null when the reply, the choice list or its first entry is missing, which lets one
    // test below cover all of these together with a missing message.
    const Choice* first = nullptr;
    if (reply && reply->choices && !reply->choices->empty() && reply->choices->front())
        first = &*reply->choices->front();
    if (!first || !first->message) {
        TakeGenerationFailurePath(kNotWritten);
        co_return;
    }
    Content = first->message->content;
    auto deck = json::Read<PresentationClass::Root>(Content);
    // A deck without a slides list is refused here, before any list or box has been touched, so
    // this failure leaves no partial deck.
    if (text::IsBlank(Content) || !deck || !deck->slides) {
        TakeGenerationFailurePath(kNotWritten);
        co_return;
    }

    // The title page comes first, with no text and the placeholder picture; RefreshPage recognises
    // a title-only page by exactly these two values.
    AddContent(deck->title, "", PlaceholderImage, "", nullptr, false);
    for (const auto& slide : *deck->slides) {
        // A slide without points is dropped whole, with no title, text or box, so the lists stay
        // in step. Five slides of which one is empty give four content pages.
        if (!slide || !slide->content || slide->content->empty()) continue;
        const std::string points = JoinPoints(*slide->content);
        SlideTitles.push_back(slide->title);
        // The stored text ends in a newline while the box gets the plain text: points {"A.", "B."}
        // are stored as "A. B.\n" and shown in the box as "A. B.". LoadImages uses the stored form
        // as picture prompt and as page text.
        SlideContents.push_back(points + "\n");
        engine::Object& box = AppendEditBox();
        auto* vars = box.GetComponent<Vars>();
        if (vars && vars->DescriptionField) vars->DescriptionField->SetText(points);
        box.SetActive(true);
        if (vars && vars->TitleField) vars->TitleField->SetText(slide->title);
        // Kept so that LoadImages can later put the finished picture into this slide's box.
        SubtitleBoxes.push_back(engine::Ref<engine::Object>(&box));
    }
    request.reset();
    StartCoroutine(LoadImages(KeywordsField ? KeywordsField->text() : ""));
    if (auto* field = KeywordsField.get()) field->SetText("");
}

// A single check after 30 seconds, not a repeated one. It reports and hides the loading controls
// but stops no routine; leftover steps are dealt with at the next click in OnClickGetContent.
engine::Routine VideoManager::CheckContentTimeOut() {
    co_await engine::WaitForSeconds{30};
    // Slide text in the list is the sign that the chat step has delivered; picture loading may
    // then take as long as it needs.
    if (!SlideContents.empty()) co_return;
    SlidingNotifyManager::Report(
        "Error",
        "Couldn't make presentation for your chosen keywords. Try again or choose other keywords!");
    if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBannerAd();
    if (auto* panel = loadingPanel.get()) panel->SetActive(false);
    if (auto* cancel = CancelProcessBtn.get()) cancel->gameObject().SetActive(false);
}

}  // namespace zarvo
