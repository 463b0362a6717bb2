// Makes the layout group on its own object place its children anew, after texts inside changed.
#pragma once

#include "platform/engine/Component.h"

namespace zarvo {

class LayoutUpdate : public engine::Behaviour<LayoutUpdate> {
  public:
    void UpdateLayout();
};

}  // namespace zarvo
