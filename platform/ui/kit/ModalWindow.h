// A window over the screen: title, description, a close control. Opening fades it in; closing
// fades it out and, a second after the close began, hides it, destroys it or leaves it, as
// closeBehaviour says.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/OwnedStep.h"

namespace zarvo::ui::kit {

class ModalWindow : public engine::Behaviour<ModalWindow> {
  public:
    enum class CloseBehaviour { Disable, Destroy, None };
    static constexpr double kCloseSeconds = 1.0;

    std::string Title;
    std::string Description;
    engine::Ref<Text> windowTitle;
    engine::Ref<Text> windowDescription;
    // The control that closes the window; the screen definition wires it to Close.
    engine::Ref<engine::Object> CloseControl;
    engine::Ref<CanvasGroup> canvasGroup;
    float fadeSeconds = 0.25f;
    CloseBehaviour closeBehaviour = CloseBehaviour::Disable;
    // The window switches its object off when it first wakes, so it waits hidden for Open. Read
    // at wake: set it while the screen is built.
    bool disableOnFirstSetUp = false;

    bool isOn() const { return isOn_; }
    // Copies Title and Description into the labels.
    void Refresh();
    // Shows the window and fades it in (from where it got to, when a close was under way,
    // which Open cancels). Nothing happens when it is already open.
    void Open();
    // Fades the window out and, kCloseSeconds later, carries out closeBehaviour.
    void Close();

    void Awake() override;
    void Remap(const engine::RefMap& map) override;

  private:
    engine::Routine FinishClose();

    bool isOn_ = false;
    bool opening_ = false;
    OwnedStep fade_;
    OwnedStep closing_;
};

}  // namespace zarvo::ui::kit
