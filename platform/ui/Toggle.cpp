#include "platform/ui/Toggle.h"

#include "platform/engine/Object.h"

namespace zarvo::ui {

void Toggle::ShowGraphic() {
    if (auto* g = graphic.get(); g && g->activeSelf() != isOn_) g->SetActive(isOn_);
}

bool Toggle::Store(bool on) {
    if (on == isOn_) return false;
    isOn_ = on;
    ShowGraphic();
    MarkChanged();
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (Store(on)) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Store(on);
}

void Toggle::Press() {
    if (AcceptsInput()) SetIsOn(!isOn_);
}

}  // namespace zarvo::ui
