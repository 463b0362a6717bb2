// Writes the rights line, with the local year, into the text label on its own object, once.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace zarvo {

class CopyrightText : public engine::Behaviour<CopyrightText> {
  public:
    void Start() override;

    static std::string Line(int year);
};

}  // namespace zarvo
