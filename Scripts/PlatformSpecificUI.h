// Shows its object on phone platforms only, when marked so.
#pragma once

#include "platform/engine/Component.h"

namespace zarvo {

class PlatformSpecificUI : public engine::Behaviour<PlatformSpecificUI> {
  public:
    bool isMobile = false;

    void Start() override;
};

}  // namespace zarvo
