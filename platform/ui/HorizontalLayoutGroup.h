// Children side by side, left to right.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace zarvo::ui {

class HorizontalLayoutGroup
    : public engine::Behaviour<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    bool isVertical() const override { return false; }
};

}  // namespace zarvo::ui
