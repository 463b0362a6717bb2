// VideoManager: the slide editor's operations on the deck and its edit boxes.
#include <algorithm>
#include <vector>

#include "Scripts/Managers/SlidingNotifyManager.h"
#include "Scripts/Managers/VideoManager.h"
#include "Scripts/Vars.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/kit/IconButton.h"
#include "platform/video/VideoPlayer.h"

namespace zarvo {

namespace {

ui::RawImage* PictureOf(engine::Object& box) {
    return box.GetComponentInChildren<ui::RawImage>(true);
}

// Shows a picture in a box and gives its view the picture's aspect ratio.
void ShowInBox(engine::Object& box, const image::PictureRef& picture) {
    auto* view = PictureOf(box);
    if (!view) return;
    view->SetTexture(picture);
    if (auto* fitter = view->gameObject().GetComponent<ui::AspectRatioFitter>();
        fitter && picture && picture->height > 0)
        fitter->SetAspectRatio(static_cast<float>(static_cast<double>(picture->width) /
                                                  static_cast<double>(picture->height)));
}

}  // namespace

engine::Object* VideoManager::BoxList() const {
    return SubtitleBox ? SubtitleBox->parent() : nullptr;
}

std::vector<engine::Object*> VideoManager::EditBoxes() const {
    std::vector<engine::Object*> boxes;
    engine::Object* list = BoxList();
    if (!list) return boxes;
    for (int k = 1; k < list->childCount(); ++k)
        if (engine::Object* box = list->GetChild(k); !box->pendingDestroy()) boxes.push_back(box);
    return boxes;
}

namespace {

int IndexIn(const std::vector<engine::Object*>& boxes, const engine::Object* box) {
    const auto at = std::find(boxes.begin(), boxes.end(), box);
    return box && at != boxes.end() ? static_cast<int>(at - boxes.begin()) : -1;
}

}  // namespace

int VideoManager::SlideIndexOf(const engine::Object* box) const {
    return IndexIn(EditBoxes(), box);
}

bool VideoManager::GalleryAllowed() const {
    const auto& device = *engine().facilities().device;
    return device.IsMobilePlatform() || device.platform() == device::RuntimePlatform::OSXEditor;
}

void VideoManager::UpdateSubtitles() {
    const auto boxes = EditBoxes();
    for (std::size_t i = 0; i < SlideContents.size() && i < boxes.size(); ++i)
        if (auto* vars = boxes[i]->GetComponent<Vars>(); vars && vars->DescriptionField)
            SlideContents[i] = vars->DescriptionField->text();
    for (std::size_t i = 0; i < videoContents.size() && i < boxes.size(); ++i)
        if (engine::Object* box = boxes[i])
            if (auto* vars = box->GetComponent<Vars>()) {
                if (vars->TitleField) videoContents[i].Title = vars->TitleField->text();
                if (vars->DescriptionField)
                    videoContents[i].Description = vars->DescriptionField->text();
            }
}

void VideoManager::SelectImage() {
    if (SlideIndexOf(LastSelectedBox.get()) < 0 || !GalleryAllowed()) return;
    auto* picker = engine().facilities().gallery;
    if (!picker) return;
    picker->Pick({gallery::MediaType::Image, "Select an Image", "image/*",
                  [self = engine::Ref<VideoManager>(this)](std::optional<std::string> path) {
                      if (self) self->OnImagePicked(std::move(path));
                  }});
}

void VideoManager::OnImagePicked(std::optional<std::string> path) {
    auto* picker = engine().facilities().gallery;
    if (!path || !picker) return;
    picker->LoadImageAsync(*path, [self =
                                       engine::Ref<VideoManager>(this)](image::PictureRef picture) {
        if (!self) return;
        if (!picture) {
            // The reason is in the log; the user learns that the pick did nothing.
            SlidingNotifyManager::Report("Picture not loaded", "This picture could not be opened.");
            return;
        }
        // The box selected now, not the one selected when the pick was made.
        engine::Object* box = self->LastSelectedBox.get();
        if (!box) return;
        ShowInBox(*box, picture);
        const int slide = self->SlideIndexOf(box);
        if (slide >= 0 && slide < static_cast<int>(self->videoContents.size()))
            self->videoContents[slide].Image = picture;
    });
}

void VideoManager::SelectVideo() {
    if (SlideIndexOf(LastSelectedBox.get()) < 0 || !GalleryAllowed()) return;
    auto* picker = engine().facilities().gallery;
    if (!picker) return;
    picker->Pick({gallery::MediaType::Video, "Select a Video", "video/*",
                  [self = engine::Ref<VideoManager>(this)](std::optional<std::string> path) {
                      if (self) self->OnVideoPicked(std::move(path));
                  }});
}

void VideoManager::OnVideoPicked(std::optional<std::string> path) {
    auto* picker = engine().facilities().gallery;
    engine::Object* box = LastSelectedBox.get();
    if (!path || !picker || !box) return;
    image::PictureRef thumbnail = picker->GetVideoThumbnail(*path, -1, -1);
    if (!thumbnail) return;  // no video: nothing changes
    ShowInBox(*box, thumbnail);
    const int slide = SlideIndexOf(box);
    if (slide < 0 || slide >= static_cast<int>(videoContents.size())) return;
    auto* player =
        VideoTexture ? VideoTexture->gameObject().GetComponent<video::VideoPlayer>() : nullptr;
    VideoClass& record = videoContents[slide];
    record.Image = player ? player->targetTexture : nullptr;
    record.isVideo = true;
    record.VideoURL = *path;
    record.VideoThumbnail = thumbnail;
}

void VideoManager::RemoveImage() {
    engine::Object* box = LastSelectedBox.get();
    if (!box) return;
    const int slide = SlideIndexOf(box);
    if (slide >= 0 && slide < static_cast<int>(videoContents.size()))
        videoContents[slide].Image = nullptr;
    if (auto* view = PictureOf(*box)) view->SetTexture(nullptr);
}

void VideoManager::RemoveContent(engine::Object* subtitleBox) {
    if (!BoxList()) return;
    const auto boxes = EditBoxes();
    if (boxes.size() == 1) {
        SlidingNotifyManager::Report("Error", "You must have at least one subtitle box");
        return;
    }
    const int slide = IndexIn(boxes, subtitleBox);
    if (slide < 0) return;
    if (slide < static_cast<int>(videoContents.size()))
        videoContents.erase(videoContents.begin() + slide);
    if (slide < static_cast<int>(SlideContents.size()))
        SlideContents.erase(SlideContents.begin() + slide);
    engine().Destroy(*subtitleBox);
    SlidingNotifyManager::Report("Success", "Content has been removed");
}

void VideoManager::AddContent() {
    SlideContents.push_back("");
    Images.push_back(PlaceholderImage);
    videoContents.push_back(
        VideoClass{PlaceholderImage, "Title", "Content here...", "", nullptr, false});
    engine::Object& box = AppendEditBox();
    if (auto* view = PictureOf(box)) view->SetTexture(PlaceholderImage);
    if (auto* vars = box.GetComponent<Vars>(); vars && vars->DescriptionField)
        vars->DescriptionField->SetText("");
    box.SetActive(true);
    SubtitleBoxes.push_back(engine::Ref<engine::Object>(&box));
    StartCoroutine(ForceScrollDown());
}

void VideoManager::MoveContentToDown(engine::Object* subtitleBox) {
    MoveContent(subtitleBox, +1);
}

void VideoManager::MoveContentToUp(engine::Object* subtitleBox) {
    MoveContent(subtitleBox, -1);
}

void VideoManager::MoveContent(engine::Object* subtitleBox, int by) {
    const auto boxes = EditBoxes();
    const int slide = IndexIn(boxes, subtitleBox);
    const int target = slide + by;
    // The controls never offer a move past either end; such a request changes nothing, so the
    // records and the boxes keep their pairing and the template stays first.
    if (slide < 0 || target < 0 || target >= static_cast<int>(videoContents.size()) ||
        target >= static_cast<int>(boxes.size()))
        return;
    VideoClass record = std::move(videoContents[slide]);
    videoContents.erase(videoContents.begin() + slide);
    videoContents.insert(videoContents.begin() + target, std::move(record));
    // Into its neighbour's place, past a box removed this frame between them.
    subtitleBox->SetSiblingIndex(boxes[static_cast<std::size_t>(target)]->GetSiblingIndex());
    SlidingNotifyManager::Report(
        "Success", by > 0 ? "Content Has Been Moved to Down" : "Content Has Been Moved to Up");
}

void VideoManager::AddTransition(const std::string& transitionName) {
    AddTransition(transitionName, LastSelectedBox.get());
}

void VideoManager::AddTransition(const std::string& transitionName, engine::Object* subtitleBox) {
    auto* vars = subtitleBox ? subtitleBox->GetComponent<Vars>() : nullptr;
    if (!vars) return;
    if (vars->ContentTransition == "None" && transitionName == "None") return;
    vars->ContentTransition = transitionName;
    auto* icon = vars->TransitionButton
                     ? vars->TransitionButton->gameObject().GetComponent<ui::kit::IconButton>()
                     : nullptr;
    const bool none = transitionName == "None";
    if (icon) {
        icon->Icon = none ? vars->noTransitionIcon : vars->hasTransitionIcon;
        if (auto* image = icon->iconImage.get())
            image->SetColor(none ? ui::Colour{0, 0, 0, 1} : ui::Colour{0.988f, 0.078f, 0.267f, 1});
        icon->Refresh();
    }
    SlidingNotifyManager::Report("Transition", none
                                                   ? std::string("Transition has been removed")
                                                   : transitionName + " transition has been added");
}

}  // namespace zarvo
