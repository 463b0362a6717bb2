// Handing files to the platform's share facility (mail, messengers). Components use the sheet of
// their engine's record of facilities.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zarvo::engine {
class Engine;
}

namespace zarvo::share {

enum class ShareResult { Unknown, Shared, NotShared };
const char* ResultName(ShareResult result);

struct ShareRequest {
    std::vector<std::string> files;  // paths
    std::string subject;
    std::string text;
};

// `target` names where the files went ("xdg-email"); empty when not shared.
using ShareDone = std::function<void(ShareResult result, std::string target)>;

class ShareSheet {
  public:
    // Answers are handed to this engine's frame loop. The sheet must not outlive it.
    explicit ShareSheet(engine::Engine& engine);
    virtual ~ShareSheet();
    ShareSheet(const ShareSheet&) = delete;
    ShareSheet& operator=(const ShareSheet&) = delete;

    // `done` runs once, in the frame loop and never inside Share.
    virtual void Share(ShareRequest request, ShareDone done) = 0;

  protected:
    // Hands the answer to the frame loop; callable from any thread.
    void Answer(ShareDone done, ShareResult result, std::string target);

  private:
    engine::Engine& engine_;
};

}  // namespace zarvo::share
