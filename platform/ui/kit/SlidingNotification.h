// A short notice that shows itself for a while and then goes. Opening it while it shows only
// refreshes its texts: the time it has left stays as it was.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/OwnedStep.h"

namespace zarvo::ui::kit {

class SlidingNotification : public engine::Behaviour<SlidingNotification> {
  public:
    std::string Title;
    std::string Description;
    engine::Ref<Text> titleLabel;
    engine::Ref<Text> descriptionLabel;
    // Faded in and out over animationSeconds, when there is one.
    engine::Ref<CanvasGroup> canvasGroup;
    float animationSeconds = 0.25f;
    // How long it shows before closing itself, counted from the Open that showed it.
    float timerSeconds = 3.f;
    bool enableTimer = true;

    bool isOn() const { return isOn_; }
    // Copies Title and Description into the labels.
    void Refresh();
    // Refreshes the texts; when closed (or closing), shows it and starts its timer.
    void Open();
    // Fades it out, then hides it.
    void Close();

    void Remap(const engine::RefMap& map) override;

  private:
    engine::Routine CloseWhenTimeIsUp();
    engine::Routine HideAfterFade();

    bool isOn_ = false;
    OwnedStep fade_;
    OwnedStep timer_;
    OwnedStep hiding_;
};

}  // namespace zarvo::ui::kit
