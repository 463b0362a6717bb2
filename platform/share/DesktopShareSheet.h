// Sharing on a Linux desktop: the files go to the user's mail program through xdg-email.
#pragma once

#include <memory>

#include "platform/process/ProgramRunner.h"
#include "platform/share/ShareSheet.h"

namespace zarvo::share {

class DesktopShareSheet : public ShareSheet {
  public:
    explicit DesktopShareSheet(engine::Engine& engine);
    // Does not wait for a running xdg-email; its answer is dropped.
    ~DesktopShareSheet() override;

    // Without a desktop session (neither DISPLAY nor WAYLAND_DISPLAY) the answer is NotShared.
    // Otherwise xdg-email starts with the subject, the text as body and one attachment per
    // existing file (missing ones are logged and left out); exit status 0 answers Shared with
    // target "xdg-email", anything else NotShared.
    void Share(ShareRequest request, ShareDone done) override;

    // Blocks until every started xdg-email has exited and its answer is handed to the frame
    // loop (tests, orderly shutdown).
    void WaitForPending();

  private:
    struct Link;
    std::shared_ptr<Link> link_;
    process::ProgramRunner runner_;
};

}  // namespace zarvo::share
