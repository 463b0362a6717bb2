// Children stacked top to bottom.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace zarvo::ui {

class VerticalLayoutGroup
    : public engine::Behaviour<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    bool isVertical() const override { return true; }
};

}  // namespace zarvo::ui
