/*
 * Shows and hides a notice through three timed steps: the fade, the timer that closes it and the
 * delayed switch-off. Open and Close each cancel what the other left pending, so an old step
 * cannot hide a notice that was opened again.
 */
#include "platform/ui/kit/SlidingNotification.h"

#include "platform/engine/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/Fade.h"

namespace zarvo::ui::kit {

void SlidingNotification::Refresh() {
    if (auto* t = titleLabel.get()) t->SetText(Title);
    if (auto* d = descriptionLabel.get()) d->SetText(Description);
}

void SlidingNotification::Open() {
    Refresh();
    if (isOn_) return;
    // Read before Stop, which clears it. A notice caught while hiding fades in from its current
    // alpha instead of jumping to 0.
    const bool resuming = hiding_.running();
    hiding_.Stop(*this);
    gameObject().SetActive(true);
    isOn_ = true;
    if (auto* group = canvasGroup.get(); group && !resuming) group->alpha = 0.f;
    fade_.Start(*this, FadeAlpha(canvasGroup, 1.f, animationSeconds));
    if (enableTimer) timer_.Start(*this, CloseWhenTimeIsUp());
}

void SlidingNotification::Close() {
    if (!isOn_) return;
    isOn_ = false;
    timer_.Stop(*this);
    fade_.Start(*this, FadeAlpha(canvasGroup, 0.f, animationSeconds));
    hiding_.Start(*this, HideAfterFade());
}

engine::Routine SlidingNotification::CloseWhenTimeIsUp() {
    co_await engine::WaitForSeconds{timerSeconds};
    // Must come before Close, whose timer_.Stop would otherwise stop this very routine.
    timer_.Finished();
    Close();
}

engine::Routine SlidingNotification::HideAfterFade() {
    co_await engine::WaitForSeconds{animationSeconds};
    hiding_.Finished();
    gameObject().SetActive(false);
}

void SlidingNotification::Remap(const engine::RefMap& map) {
    map(titleLabel);
    map(descriptionLabel);
    map(canvasGroup);
}

}  // namespace zarvo::ui::kit
