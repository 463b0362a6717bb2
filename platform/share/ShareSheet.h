// Handing files to the platform's share facility (mail, messengers). One sheet is installed per
// process; screens ask ShareSheet::Current().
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

    // The installed sheet; without one, a sheet that answers NotShared to every request.
    static ShareSheet& Current();
    // Does not take ownership; nullptr goes back to the default. A sheet uninstalls itself when
    // destroyed. Frame loop only.
    static void Install(ShareSheet* sheet);

    // `done` runs once, in the frame loop and never inside Share (a process without an engine
    // gets it at once).
    virtual void Share(ShareRequest request, ShareDone done) = 0;

  protected:
    // For the default sheet: answers go to the engine current when they are given.
    ShareSheet() = default;
    // Hands the answer to the frame loop; callable from any thread.
    void Answer(ShareDone done, ShareResult result, std::string target);

  private:
    engine::Engine* engine_ = nullptr;
};

}  // namespace zarvo::share
