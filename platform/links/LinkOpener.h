// Opening a link in the browser, or in the program the desktop registers for that kind of link.
// Frame loop only.
#pragma once

#include <string>

namespace zarvo::links {

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // The link goes on unchanged; nothing comes back.
    virtual void Open(const std::string& link) = 0;
};

}  // namespace zarvo::links
