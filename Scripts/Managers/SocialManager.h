// Opens, in the browser, the link a control passes to it.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace zarvo {

class SocialManager : public engine::Behaviour<SocialManager> {
  public:
    void OpenLink(const std::string& link);
};

}  // namespace zarvo
