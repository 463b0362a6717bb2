// VideoManager: start-up, the remote configuration's completion, the reset, the failure path of
// the generation steps, and adding slides with values.
#include "Scripts/Managers/VideoManager.h"

#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/NewsManager.h"
#include "Scripts/Managers/SlidingNotifyManager.h"
#include "Scripts/Vars.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/video/VideoPlayer.h"

namespace zarvo {

using engine::Log;

engine::Ref<VideoManager> VideoManager::Instance;

void VideoManager::Awake() {
    Instance = engine::Ref<VideoManager>(this);
    engine().facilities().device->SetNeverSleep(true);
    if (auto* config = engine().facilities().remoteConfig) {
        remoteConfigSubscription_ = config->SubscribeFetchCompleted(
            [this](const remote_config::FetchResponse& r) { SetValues(r); });
        config->FetchConfigs(remote_config::UserAttributes{}, remote_config::AppAttributes{});
    } else {
        Log::Error("No remote configuration client: the service key stays empty");
    }
}

void VideoManager::OnDestroy() {
    if (auto* config = engine().facilities().remoteConfig; config && remoteConfigSubscription_)
        config->UnsubscribeFetchCompleted(remoteConfigSubscription_);
    remoteConfigSubscription_ = 0;
}

void VideoManager::SetValues(const remote_config::FetchResponse&) {
    auto* config = engine().facilities().remoteConfig;
    if (!config) return;
    APIKey = config->GetString("GPTAPIKey", "");
    Log::AddSecret(APIKey);  // the key never reaches the log
    if (!config->GetBool("isNewsAvailable", false)) return;
    NewsItem item{config->GetString("NewsTitle", ""), config->GetString("News", "")};
    if (NewsManager* news = NewsManager::Instance.get())
        news->ShowNewsWindow(item);
    else
        Log::Error("No news manager on the screen; news not shown: " + item.Title);
}

void VideoManager::MakeAnotherVideo() {
    if (auto* bar = durationBar.get()) bar->SetValue(0);
    SlideContents.clear();
    Images.clear();
    videoContents.clear();
    SubtitleBoxes.clear();
    SlideTitles.clear();
    if (auto* tmpl = SubtitleBox.get(); tmpl && tmpl->parent()) {
        engine::Object& list = *tmpl->parent();
        std::vector<engine::Object*> boxes;
        for (int i = 1; i < list.childCount(); ++i) boxes.push_back(list.GetChild(i));
        for (auto* box : boxes) engine().Destroy(*box);
    }
    if (auto* picture = VideoTexture.get())
        if (auto* player = picture->gameObject().GetComponent<video::VideoPlayer>()) player->Stop();
    if (auto* status = LoadingStatus.get())
        status->SetText("AI is making the presentation. please wait! ");
}

// Shared ending for failed generation steps: it reports the error, hides the banner, drops the
// reply and takes away the loading panel and cancel button. Each screen object is optional, so a
// missing one does not stop the rest.
void VideoManager::TakeGenerationFailurePath(const std::string& description) {
    SlidingNotifyManager::Report("Error", description);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBannerAd();
    Content.clear();
    if (auto* panel = loadingPanel.get()) panel->SetActive(false);
    if (auto* cancel = CancelProcessBtn.get()) cancel->gameObject().SetActive(false);
}

// Needs a live SubtitleBox that has a parent; neither is checked here.
engine::Object& VideoManager::AppendEditBox() {
    engine::Object& tmpl = *SubtitleBox.get();
    return engine().Instantiate(tmpl, *tmpl.parent());
}

void VideoManager::AddContent(const std::string& title, const std::string& description,
                              image::PictureRef image, const std::string& videoURL,
                              image::PictureRef videoThumbnail, bool isVideo) {
    SlideContents.push_back(description);
    Images.push_back(image);
    videoContents.push_back(
        VideoClass{image, title, description, videoURL, videoThumbnail, isVideo});
    engine::Object& box = AppendEditBox();
    if (auto* picture = box.GetComponentInChildren<ui::RawImage>(true)) picture->SetTexture(image);
    if (auto* vars = box.GetComponent<Vars>()) {
        if (auto* field = vars->TitleField.get()) field->SetText(title);
        if (auto* field = vars->DescriptionField.get()) field->SetText(description);
    }
    box.SetActive(true);
    SubtitleBoxes.push_back(engine::Ref<engine::Object>(&box));
    StartCoroutine(ForceScrollDown());
}

engine::Routine VideoManager::ForceScrollDown() {
    co_await engine::EndOfFrame{};
    ui::LayoutSystem* layout = engine().facilities().layout;
    if (layout) layout->ForceUpdateCanvases();
    if (auto* scroll = SubtitleScrollRect.get()) scroll->SetVerticalNormalizedPosition(0);
    if (layout) layout->ForceUpdateCanvases();
}

}  // namespace zarvo
