// A link opener for headless runs and tests: keeps every link it was given, opens nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/links/LinkOpener.h"

namespace zarvo::links {

class RecordingLinkOpener : public LinkOpener {
  public:
    // With `log`, each link also goes to the log as "Open link: <link>".
    explicit RecordingLinkOpener(bool log = false) : log_(log) {}

    void Open(const std::string& link) override;
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    bool log_;
    std::vector<std::string> opened_;
};

}  // namespace zarvo::links
