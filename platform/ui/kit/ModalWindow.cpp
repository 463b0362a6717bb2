#include "platform/ui/kit/ModalWindow.h"

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/Fade.h"

namespace zarvo::ui::kit {

void ModalWindow::Awake() {
    // Set up visible, or woken by (or after) an Open: the window is showing.
    if (!disableOnFirstSetUp || opening_ || isOn_) {
        isOn_ = true;
        return;
    }
    // Otherwise it switches off during this first activation, so whoever switched it on sees it
    // off when that call returns; the engine stops there, leaving its children dark with it.
    isOn_ = false;
    gameObject().SetActive(false);
}

void ModalWindow::Refresh() {
    if (auto* t = windowTitle.get()) t->SetText(Title);
    if (auto* d = windowDescription.get()) d->SetText(Description);
}

void ModalWindow::Open() {
    if (isOn_ && gameObject().activeSelf()) return;
    const bool resuming = closing_.running();
    closing_.Stop(*this);
    opening_ = true;
    gameObject().SetActive(true);
    opening_ = false;
    isOn_ = true;
    if (auto* group = canvasGroup.get()) {
        if (!resuming) group->alpha = 0.f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    fade_.Start(*this, FadeAlpha(canvasGroup, 1.f, fadeSeconds));
}

void ModalWindow::Close() {
    if (!isOn_) return;
    isOn_ = false;
    // A window on its way out takes no more clicks.
    if (auto* group = canvasGroup.get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    fade_.Start(*this, FadeAlpha(canvasGroup, 0.f, fadeSeconds));
    closing_.Start(*this, FinishClose());
}

engine::Routine ModalWindow::FinishClose() {
    co_await engine::WaitForSeconds{kCloseSeconds};
    closing_.Finished();
    switch (closeBehaviour) {
        case CloseBehaviour::Disable:
            gameObject().SetActive(false);
            break;
        case CloseBehaviour::Destroy:
            engine().Destroy(gameObject());
            break;
        case CloseBehaviour::None:
            break;
    }
}

void ModalWindow::Remap(const engine::RefMap& map) {
    map(windowTitle);
    map(windowDescription);
    map(CloseControl);
    map(canvasGroup);
}

}  // namespace zarvo::ui::kit
