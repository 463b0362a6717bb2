// Opens links through the desktop's opener, xdg-open, started without a shell with the link as
// its one argument, so blanks, quotes and shell characters in a link stay part of it.
#pragma once

#include <string>
#include <vector>

#include "platform/links/LinkOpener.h"
#include "platform/process/ProgramRunner.h"

namespace zarvo::links {

class DesktopLinkOpener : public LinkOpener {
  public:
    // Without a desktop session nothing is started and the log says so. A link that starts with
    // '-' is refused: xdg-open would read it as an option.
    void Open(const std::string& link) override;

    // The argument list xdg-open gets for a link (tests).
    static std::vector<std::string> Arguments(const std::string& link);
    // Blocks until every started xdg-open has exited (tests, orderly shutdown).
    void WaitForPending() { runner_.WaitForPending(); }

  private:
    process::ProgramRunner runner_;
};

}  // namespace zarvo::links
