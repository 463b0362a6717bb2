// VideoManager: one generated picture per content slide, requested one at a time at a measured
// pace, then the finished deck opened in the editor.
#include "Scripts/LayoutUpdate.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/VideoManager.h"
#include "platform/config/Settings.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/http/UrlEscape.h"
#include "platform/http/WebRequest.h"
#include "platform/image/PictureDecode.h"
#include "platform/text/Blank.h"
#include "platform/ui/AspectRatioFitter.h"

namespace zarvo {

using engine::Log;

namespace {

// With three timeouts of 60 seconds and a 2-second wait after each, the last one included, a
// picture can take about 186 seconds before it is given up.
constexpr int kAttemptLimit = 3;
constexpr int kPictureTimeoutSeconds = 60;

// Counter(2, 6) gives "Generating Images: 2/6". Callers pass the sizes of the two deck lists, so
// the entry at index 0 is counted too.
std::string Counter(std::size_t images, std::size_t slides) {
    return "Generating Images: " + std::to_string(images) + "/" + std::to_string(slides);
}

}  // namespace

void VideoManager::SetProgressShown(bool shown) {
    if (auto* indicator = _downloadingProgressIndicator.get()) indicator->SetActive(shown);
}

// Starts a fetch without an outcome record, so the caller learns of success only through Images
// growing.
void VideoManager::DownloadImageFromPollinations(const std::string& Text) {
    StartCoroutine(AddImages(Text));
}

// Not a coroutine itself: it hands back the routine of the other overload, with a null outcome for
// callers that don't track failure.
engine::Routine VideoManager::AddImages(std::string Text) {
    return AddImages(std::move(Text), nullptr);
}

// Fetches one picture with up to three attempts. Success shows as one more entry in Images, final
// failure as failedForGood in the outcome. Both parameters are taken by value because the routine
// outlives the call that started it.
engine::Routine VideoManager::AddImages(std::string Text, std::shared_ptr<PictureOutcome> outcome) {
    SetProgressShown(true);
    int attempts = 0;
    bool obtained = false;
    // The prompt becomes part of the URL path, so it must be escaped: slide text has spaces and a
    // final newline, and a question mark in it would otherwise begin the query.
    const std::string url = engine().facilities().settings->textToImageBaseUrl + "/prompt/" +
                            http::EscapeUrlText(Text) + "?nologo=true";
    while (!obtained && attempts < kAttemptLimit) {
        // Each attempt builds a new request, so no result or timeout carries over from the failed
        // one.
        auto request = http::WebRequest::Get(url);
        request->SetTimeout(kPictureTimeoutSeconds);
        co_await request->SendWebRequest(engine().facilities().web);
        if (request->result() == http::WebRequest::Result::Success) {
            // A body that is no picture is not detected: the picture shows the decoder's error
            // picture and still counts.
            auto picture = image::MakePicture(2, 2);
            const std::string& body = request->text();
            // The body is passed with its size because picture data can contain zero bytes, which
            // would cut off a plain C string.
            image::LoadImageInto(*picture,
                                 {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
            // LoadImages waits for this entry and later reads pictures by slide index, so exactly
            // one is added per slide, in slide order.
            Images.push_back(picture);
            if (auto* count = DownloadedCount.get())
                count->SetText(Counter(Images.size(), SlideContents.size()));
            obtained = true;
        } else {
            ++attempts;
            Log::Error("Failed to get image from Pollinations. Attempt " +
                       std::to_string(attempts) + "/" + std::to_string(kAttemptLimit));
            co_await engine::WaitForSeconds{2};
        }
    }
    if (!obtained) {
        Log::Error("All retry attempts failed to get image from Pollinations.");
        TakeGenerationFailurePath("Couldn't generate image using AI. Please try again later.");
        // Ends the wait in LoadImages, which would otherwise go on waiting for a picture that no
        // longer comes.
        if (outcome) outcome->failedForGood = true;
    }
    SetProgressShown(false);
}

// Gets the pictures one by one, then turns the deck lists into page records, fills the edit boxes
// and opens the editor. Index k means the same slide in Images, SlideContents and SubtitleBoxes,
// while SlideTitles lies one lower.
engine::Routine VideoManager::LoadImages(std::string /*Text: the step works from the deck lists*/) {
    if (auto* status = LoadingStatus.get())
        status->SetText(
            "Generating best images for your presentation using our AI. Keep the app open.");
    if (auto* count = DownloadedCount.get())
        count->SetText(Counter(Images.size(), SlideContents.size()));

    // Index 0 belongs to the title page, which needs no generated picture. With 6 texts and 1
    // picture already in the list, i runs from 1 to 5 and each round adds one.
    for (std::size_t i = 1; i < SlideContents.size() && Images.size() != SlideContents.size();
         ++i) {
        const std::size_t before = Images.size();
        const std::string prompt = SlideContents[i];
        Log::Info("Searching for: " + prompt);
        // The placeholder takes the blank slide's place without a request; leaving it out would
        // shift all later pictures to the wrong slide.
        if (text::IsBlank(prompt)) {
            Images.push_back(PlaceholderImage);
            continue;
        }
        // Shared between this routine and the picture step, so it stays valid whichever of them
        // ends first.
        auto outcome = std::make_shared<PictureOutcome>();
        StartCoroutine(AddImages(prompt, outcome));
        // The pause runs from the start of the request. A picture that arrives after 4 seconds
        // still waits it out, while one that takes 20 seconds is followed at once by the next
        // request.
        co_await engine::WaitForSeconds{
            static_cast<double>(engine().facilities().device->RandomRange(10, 14))};
        // The references are to locals of this routine, which stay alive while it is suspended.
        co_await engine::WaitUntil{
            [&] { return Images.size() >= before + 1 || outcome->failedForGood; }};
        if (outcome->failedForGood) co_return;  // the picture step has told the user
    }

    // Images[k] is read below without a bounds check, so there must be at least as many pictures
    // as texts.
    co_await engine::WaitUntil{[this] { return Images.size() >= SlideContents.size(); }};
    co_await engine::WaitForSeconds{0.5};
    SetProgressShown(false);
    co_await engine::WaitForSeconds{1};

    if (auto* status = LoadingStatus.get()) status->SetText("Adding Data...");
    // For k = 1 the record takes Images[1], SlideContents[1] and SlideTitles[0].
    for (std::size_t k = 1; k < SlideContents.size(); ++k) {
        // A second generation started while this one ran can leave fewer titles than texts.
        const std::string title = k - 1 < SlideTitles.size() ? SlideTitles[k - 1] : std::string();
        videoContents.push_back(VideoClass{Images[k], title, SlideContents[k], "", nullptr, false});
        engine::Object* box = k < SubtitleBoxes.size() ? SubtitleBoxes[k].get() : nullptr;
        // The record has already been added, so a slide whose box is gone still gets its page.
        if (!box) continue;
        if (auto* picture = box->GetComponentInChildren<ui::RawImage>(true)) {
            picture->SetTexture(Images[k]);
            if (auto* fitter = picture->gameObject().GetComponent<ui::AspectRatioFitter>();
                fitter && Images[k])
                if (Images[k]->height > 0)
                    fitter->SetAspectRatio(
                        static_cast<float>(static_cast<double>(Images[k]->width) /
                                           static_cast<double>(Images[k]->height)));
        }
    }

    if (auto* bar = durationBar.get()) {
        bar->SetMaxValue(static_cast<float>(videoContents.size()) - 1);
        bar->SetValue(0);
    }
    // One step forward and one back changes the slider twice, so its handler redraws the page, and
    // leaves it on page 0. With a single record both calls do nothing.
    NextPage();
    co_await engine::WaitForSeconds{1};
    PreviousPage();
    if (auto* status = LoadingStatus.get()) status->SetText("Done...");
    co_await engine::WaitForSeconds{2};

    if (AdsManager* ads = AdsManager::Instance.get()) ads->DestroyBannerView();
    if (auto* panel = loadingPanel.get()) panel->SetActive(false);
    if (auto* cancel = CancelProcessBtn.get()) cancel->gameObject().SetActive(false);
    if (auto* page = KeywordsPage.get()) page->SetActive(false);
    if (auto* page = MainPage.get()) page->SetActive(true);
    if (auto* description = PageDescription.get();
        description && description->gameObject().parent() &&
        description->gameObject().parent()->activeSelf()) {
        if (!videoContents.empty()) {
            if (auto* title = PageTitle.get()) title->SetText(videoContents[0].Title);
            description->SetText(videoContents[0].Description);
        }
        // Runs after MainPage is switched on and the texts are set, so the layout is measured with
        // the final content.
        RunPageLayoutUpdate();
    }
    if (auto* page = LoginSignUpPage.get()) page->SetActive(false);
}

}  // namespace zarvo
