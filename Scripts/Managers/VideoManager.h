// The presentation builder's controller: the keyword page, the loading panel, the editor page with
// its page preview, the deck state, and every operation of the builder. The generation is a chain
// of timed steps: moderation, then the chat step with its watch, then the pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Classes/VideoClass.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/image/Picture.h"
#include "platform/remote_config/RemoteConfiguration.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zarvo {

// A video reference; no operation of the app makes one yet.
struct Video {
    std::string videoURL;
    image::PictureRef videoThumbnail;
};

class VideoManager : public engine::Behaviour<VideoManager> {
  public:
    // --- screen objects (set by the screen definition) and the deck state
    engine::Ref<engine::Object> _downloadingProgressIndicator;
    engine::Ref<ui::Text> DownloadedCount;
    std::vector<image::PictureRef> Images;
    std::vector<std::string> SlideTitles;
    std::vector<std::string> SlideContents;
    std::vector<VideoClass> videoContents;
    engine::Ref<engine::Object> loadingPanel;
    engine::Ref<ui::Text> LoadingStatus;
    engine::Ref<ui::Button> CancelProcessBtn;
    engine::Ref<ui::Button> MakeVidBtn;
    engine::Ref<ui::InputField> KeywordsField;
    engine::Ref<ui::RawImage> VideoTexture;  // carries the page's video player too
    engine::Ref<ui::Text> PageTitle;
    engine::Ref<ui::RectTransform> PageTitleReferenceRect;
    engine::Ref<ui::Text> PageDescription;
    engine::Ref<ui::Slider> durationBar;
    engine::Ref<ui::Text> durationValueText;
    engine::Ref<engine::Object> MainPage;
    engine::Ref<engine::Object> KeywordsPage;
    engine::Ref<engine::Object> LoginSignUpPage;
    engine::Ref<engine::Object> SubtitleBox;
    image::PictureRef PlaceholderImage;
    std::vector<engine::Ref<engine::Object>> SubtitleBoxes;
    engine::Ref<ui::ScrollRect> SubtitleScrollRect;

    static engine::Ref<VideoManager> Instance;

    // The selected edit box; only the edit boxes' controls set it.
    engine::Ref<engine::Object> LastSelectedBox;

    std::string Content;  // message content of the last chat reply
    engine::Ref<ui::HorizontalLayoutGroup> MainContentPanel;

    // --- life cycle
    void Awake() override;
    void Update() override;  // the page preview's frame refresh
    void OnDestroy() override;

    // --- start-up and reset
    void MakeAnotherVideo();

    // --- keyword page and generation
    void VerifyInput();
    void OnClickGetContent();
    void CancelProcess();
    engine::Routine checkModeration();
    engine::Routine GetContent();
    void AddContent(const std::string& title, const std::string& description,
                    image::PictureRef image, const std::string& videoURL,
                    image::PictureRef videoThumbnail, bool isVideo);
    engine::Routine LoadImages(std::string Text);
    engine::Routine AddImages(std::string Text);
    void DownloadImageFromPollinations(const std::string& Text);

    // --- page preview
    void UpdateImageTexture();
    void NextPage();
    void PreviousPage();

    // --- slide editor
    void UpdateSubtitles();
    void SelectImage();
    void SelectVideo();
    void RemoveImage();
    void RemoveContent(engine::Object* subtitleBox);
    void AddContent();
    void MoveContentToDown(engine::Object* subtitleBox);
    void MoveContentToUp(engine::Object* subtitleBox);
    void AddTransition(const std::string& transitionName);
    void AddTransition(const std::string& transitionName, engine::Object* subtitleBox);

    // The chat request's body for the given keywords, exactly as sent.
    static std::string ChatRequestBody(const std::string& keywords);

  private:
    struct UserAttributes {};
    struct AppAttributes {};
    // What a picture step tells the generation that waits for it.
    struct PictureOutcome {
        bool failedForGood = false;
    };

    void SetValues(const remote_config::FetchResponse& response);
    engine::Routine CheckContentTimeOut();
    engine::Routine ForceScrollDown();
    engine::Routine AddImages(std::string Text, std::shared_ptr<PictureOutcome> outcome);
    void TakeGenerationFailurePath(const std::string& description);
    engine::Object& AppendEditBox();
    void SetProgressShown(bool shown);

    // The edit boxes in slide order: the box list's children after its template, less those
    // removed this frame. A removal takes effect at the frame's end, and a second tap in the same
    // frame must neither find a removed box nor count it.
    std::vector<engine::Object*> EditBoxes() const;
    // The slide index of a box among the edit boxes, or -1.
    int SlideIndexOf(const engine::Object* box) const;
    engine::Object* BoxList() const;
    bool GalleryAllowed() const;
    void OnImagePicked(std::optional<std::string> path);
    void OnVideoPicked(std::optional<std::string> path);
    void MoveContent(engine::Object* subtitleBox, int by);

    // The record the page slider points at, or -1 when it points at none.
    int ShownRecord() const;
    void PlanShown(engine::Object* object, bool shown);
    void RefreshPage();
    void RefreshMoveButtons();
    void RefreshPictureSide();
    void RunPageLayoutUpdate();

    std::string APIKey;
    int remoteConfigSubscription_ = 0;
    bool sliderHandlerChecked_ = false;
    std::vector<std::pair<engine::Object*, bool>> shownPlan_;
};

}  // namespace zarvo
