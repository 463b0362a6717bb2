// Sizes its box to its content, on each axis as asked.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Tracked.h"
#include "platform/ui/Widget.h"

namespace zarvo::ui {

class ContentSizeFitter : public engine::Behaviour<ContentSizeFitter, Widget> {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    Tracked<FitMode, AffectsLayout> horizontalFit = FitMode::Unconstrained;
    Tracked<FitMode, AffectsLayout> verticalFit = FitMode::Unconstrained;

    void OnEnable() override { LayoutSystem::NoteChange(); }
    void OnDisable() override { LayoutSystem::NoteChange(); }
    std::uint64_t changeVersion() const override {
        return Widget::changeVersion() + Versions(horizontalFit, verticalFit);
    }
};

}  // namespace zarvo::ui
