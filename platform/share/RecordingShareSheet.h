// A share sheet for headless runs and tests: keeps every request and gives a scripted answer.
#pragma once

#include <string>
#include <vector>

#include "platform/share/ShareSheet.h"

namespace zarvo::share {

class RecordingShareSheet : public ShareSheet {
  public:
    explicit RecordingShareSheet(engine::Engine& engine, ShareResult answer = ShareResult::Shared,
                                 std::string target = "recording");

    void Share(ShareRequest request, ShareDone done) override;

    // The answer given to later requests, target as given.
    void SetAnswer(ShareResult answer, std::string target);
    const std::vector<ShareRequest>& requests() const { return requests_; }

  private:
    ShareResult answer_;
    std::string target_;
    std::vector<ShareRequest> requests_;
};

}  // namespace zarvo::share
