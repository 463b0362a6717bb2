// VideoManager: the page preview. The frame refresh rewrites the page from the record the page
// slider points at, keeps the edit boxes' move buttons right and puts the picture on the side the
// shown slide's box asks for; the slider's change handler redraws the page at once.
#include "Scripts/LayoutUpdate.h"
#include "Scripts/Managers/VideoManager.h"
#include "Scripts/Vars.h"
#include "platform/engine/Engine.h"
#include "platform/text/Blank.h"
#include "platform/ui/Toggle.h"

namespace zarvo {

namespace {

// The cast cuts towards zero: 2.9 gives 2, and -0.5 gives 0.
int ShownIndex(const ui::Slider& bar) {
    return static_cast<int>(bar.value());
}  // whole part

// Switches only on a real difference, so calling it every frame costs no repeated activation.
void SetShown(engine::Object* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

// The picture frame (page part) and the picture holder (picture-side part) may be one object;
// the later decision stands. Deciding first and switching once keeps an unchanged page from
// flickering the object off and on every frame, which would lay out and repaint it each time.
void VideoManager::PlanShown(engine::Object* o, bool shown) {
    if (!o) return;
    // Update empties the plan each frame and the refresh methods add at most two entries, so a
    // plain search is enough.
    for (auto& entry : shownPlan_)
        if (entry.first == o) {
            // If the page part planned false and the picture-side part then plans true for the
            // same object, the single entry ends as true and the object is switched at most once.
            entry.second = shown;
            return;
        }
    shownPlan_.push_back({o, shown});
}

namespace {

void SetButtonShown(const engine::Ref<ui::Button>& button, bool shown) {
    if (auto* b = button.get()) SetShown(&b->gameObject(), shown);
}

}  // namespace

// The order matters: the plan is emptied, RefreshPage decides before RefreshPictureSide so that
// the latter can overrule it, and only then are objects switched.
void VideoManager::Update() {
    shownPlan_.clear();
    RefreshPage();
    RefreshMoveButtons();
    RefreshPictureSide();
    for (auto& [object, shown] : shownPlan_) SetShown(object, shown);
    // Done once, at the first frame. The redraw handler is added only if the slider has no
    // persistent one, since otherwise a change could be handled twice.
    if (!sliderHandlerChecked_) {
        sliderHandlerChecked_ = true;
        if (auto* bar = durationBar.get(); bar && bar->onValueChanged.PersistentCount() == 0)
            bar->onValueChanged.AddListener([this](float) { UpdateImageTexture(); });
    }
}

// Looks for the LayoutUpdate from the description's object upwards; without a description or such
// a component nothing happens.
void VideoManager::RunPageLayoutUpdate() {
    if (auto* description = PageDescription.get())
        if (auto* layout = description->gameObject().GetComponentInParent<LayoutUpdate>())
            layout->UpdateLayout();
}

// Returns -1 for a missing slider, an empty deck or a value outside the records, so callers have
// one test to make before indexing.
int VideoManager::ShownRecord() const {
    auto* bar = durationBar.get();
    if (!bar) return -1;
    const int v = ShownIndex(*bar);
    return v >= 0 && v < static_cast<int>(videoContents.size()) ? v : -1;
}

// Runs each frame and copies the shown record to the page, so a change in videoContents appears
// without any notification.
void VideoManager::RefreshPage() {
    const int v = ShownRecord();
    if (v < 0) return;
    auto* bar = durationBar.get();
    const int count = static_cast<int>(videoContents.size());
    const VideoClass& record = videoContents[v];

    // Pages are counted from 1 for the reader: index 2 of 6 records shows "3/6".
    if (auto* counter = durationValueText.get())
        counter->SetText(std::to_string(v + 1) + "/" + std::to_string(count));
    if (auto* title = PageTitle.get()) title->SetText(record.Title);
    if (auto* description = PageDescription.get()) description->SetText(record.Description);
    if (auto* picture = VideoTexture.get()) picture->SetTexture(record.Image);

    // Judged from what was just written to the page, so it must come after the assignments above.
    // Blank text alone is not enough; the picture must also be the placeholder.
    const bool titleOnly = PageDescription && text::IsBlank(PageDescription->text()) &&
                           VideoTexture && PlaceholderImage &&
                           VideoTexture->texture() == PlaceholderImage;
    engine::Object* frame = VideoTexture ? VideoTexture->gameObject().parent() : nullptr;
    PlanShown(frame, !titleOnly);
    if (auto* title = PageTitle.get()) {
        auto* rect = title->gameObject().GetComponent<ui::RectTransform>();
        // A title-only page centres its title and sets the offsets to zero, so the title fills the
        // area between its anchors. Other pages take the offsets back from the reference
        // rectangle; without that step the title would keep the wide form after a title page.
        if (titleOnly) {
            title->alignment = ui::TextAnchor::MiddleCenter;
            if (rect) {
                rect->offsetMin = ui::Vec2{0, 0};
                rect->offsetMax = ui::Vec2{0, 0};
            }
        } else {
            title->alignment = ui::TextAnchor::MiddleLeft;
            if (rect && PageTitleReferenceRect) {
                rect->offsetMin = PageTitleReferenceRect->offsetMin.get();
                rect->offsetMax = PageTitleReferenceRect->offsetMax.get();
            }
        }
    }
    // Follows the number of records, so the slider's range fits again after pages are added or
    // removed: 6 records give 0 to 5.
    bar->SetMaxValue(static_cast<float>(count - 1));
    if (auto* description = PageDescription.get(); description &&
                                                   description->gameObject().parent() &&
                                                   description->gameObject().parent()->activeSelf())
        RunPageLayoutUpdate();
}

// Child 0 of the list is not a slide; slide boxes start at child 1. With 4 children, child 1 gets
// only the down button, child 2 both and child 3 only the up button.
void VideoManager::RefreshMoveButtons() {
    engine::Object* list = SubtitleBox ? SubtitleBox->parent() : nullptr;
    if (!list) return;
    const int n = list->childCount();
    // A single slide box has nowhere to go, so both of its buttons are hidden.
    if (n == 2) {
        if (auto* vars = list->GetChild(1)->GetComponent<Vars>()) {
            SetButtonShown(vars->MoveUpButton, false);
            SetButtonShown(vars->MoveDownButton, false);
        }
        return;
    }
    if (n < 3) return;
    for (int k = 0; k < n; ++k) {
        auto* vars = list->GetChild(k)->GetComponent<Vars>();
        if (!vars) continue;
        if (k == 1) {
            SetButtonShown(vars->MoveUpButton, false);
            SetButtonShown(vars->MoveDownButton, true);
        } else {
            SetButtonShown(vars->MoveUpButton, true);
            SetButtonShown(vars->MoveDownButton, k != n - 1);
        }
    }
}

// Works from the edit box, not the record: its toggle chooses the side and its picture decides
// whether the holder is shown.
void VideoManager::RefreshPictureSide() {
    engine::Object* list = SubtitleBox ? SubtitleBox->parent() : nullptr;
    auto* bar = durationBar.get();
    auto* row = MainContentPanel.get();
    if (!list || !bar || !row) return;
    // The + 1 skips child 0, so page 0 belongs to child 1. Without a matching box the row stays as
    // it was.
    engine::Object* box = list->GetChild(ShownIndex(*bar) + 1);
    if (!box) return;
    if (auto* toggle = box->GetComponentInChildren<ui::Toggle>(true)) {
        // Toggle on keeps the row's normal order; off reverses it.
        row->reverseArrangement = !toggle->isOn();
    }
    auto* boxPicture = box->GetComponentInChildren<ui::RawImage>(true);
    // The placeholder does not count as a picture, so such a slide gives no room to the holder.
    const bool hasOwnPicture =
        boxPicture && boxPicture->texture() && boxPicture->texture() != PlaceholderImage;
    PlanShown(row->gameObject().GetChild(1), hasOwnPicture);
}

// The slider's handler. Picture and counter are always written, title and text only while the
// text's parent is active. The counter gets just the page number here; RefreshPage writes it with
// the total at the next frame.
void VideoManager::UpdateImageTexture() {
    const int v = ShownRecord();
    if (v < 0) return;
    auto* bar = durationBar.get();
    const int count = static_cast<int>(videoContents.size());
    const VideoClass& record = videoContents[v];
    if (auto* picture = VideoTexture.get()) picture->SetTexture(record.Image);
    if (auto* counter = durationValueText.get()) counter->SetText(std::to_string(v + 1));
    if (auto* description = PageDescription.get();
        description && description->gameObject().parent() &&
        description->gameObject().parent()->activeSelf()) {
        if (auto* title = PageTitle.get()) title->SetText(record.Title);
        description->SetText(record.Description);
    }
    bar->SetMaxValue(static_cast<float>(count - 1));
}

// The strict comparison stops at the last page. Changing the slider is all that is needed, since
// the page follows its value.
void VideoManager::NextPage() {
    if (auto* bar = durationBar.get(); bar && bar->value() < bar->maxValue())
        bar->SetValue(bar->value() + 1);
}

void VideoManager::PreviousPage() {
    if (auto* bar = durationBar.get(); bar && bar->value() > 0) bar->SetValue(bar->value() - 1);
}

}  // namespace zarvo
