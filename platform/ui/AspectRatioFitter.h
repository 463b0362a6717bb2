// Keeps its box at a given width : height ratio, sized the way aspectMode says.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Tracked.h"
#include "platform/ui/Widget.h"

namespace zarvo::ui {

class AspectRatioFitter : public engine::Behaviour<AspectRatioFitter, Widget> {
  public:
    enum class AspectMode {
        None,
        WidthControlsHeight,
        HeightControlsWidth,
        FitInParent,
        EnvelopeParent
    };

    Tracked<AspectMode, AffectsLayout> aspectMode = AspectMode::None;

    // Width divided by height.
    float aspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float ratio);

    // Switching the fitter on or off changes the boxes it sizes.
    void OnEnable() override { LayoutSystem::NoteChange(); }
    void OnDisable() override { LayoutSystem::NoteChange(); }
    std::uint64_t changeVersion() const override {
        return Widget::changeVersion() + aspectMode.version();
    }

  private:
    float aspectRatio_ = 1.f;
};

}  // namespace zarvo::ui
