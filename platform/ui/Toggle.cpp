#include "platform/ui/Toggle.h"

namespace zarvo::ui {

bool Toggle::Store(bool on) {
    if (on == isOn_) return false;
    isOn_ = on;
    MarkChanged();
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (Store(on)) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) { Store(on); }

void Toggle::Press() {
    if (AcceptsInput()) SetIsOn(!isOn_);
}

}  // namespace zarvo::ui
