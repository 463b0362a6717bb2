#include "platform/share/DesktopShareSheet.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/process/ProgramRunner.h"

namespace zarvo::share {

// What a worker needs after the sheet may be gone: the engine to answer to, cleared when the
// sheet is destroyed.
struct DesktopShareSheet::Link {
    std::mutex mutex;
    engine::Engine* engine;
};

namespace {

constexpr const char* kProgram = "xdg-email";

std::vector<std::string> Arguments(const ShareRequest& request) {
    std::vector<std::string> args{kProgram};
    if (!request.subject.empty()) args.insert(args.end(), {"--subject", request.subject});
    if (!request.text.empty()) args.insert(args.end(), {"--body", request.text});
    for (const std::string& file : request.files) {
        std::error_code ec;
        // The error_code overload does not throw: a path that cannot be examined is treated like a
        // missing file.
        if (!std::filesystem::is_regular_file(file, ec)) {
            engine::Log::Error("Share: file not found: " + file);
            continue;
        }
        // Absolute, so the mail program finds it whatever its working folder, and a name
        // starting with '-' cannot pass for an option.
        std::filesystem::path absolute = std::filesystem::absolute(file, ec);
        // If the absolute path cannot be worked out, the path goes in as given.
        args.insert(args.end(), {"--attach", ec ? file : absolute.string()});
    }
    return args;
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(engine::Engine& engine)
    : ShareSheet(engine), link_(std::make_shared<Link>()) {
    link_->engine = &engine;
}

DesktopShareSheet::~DesktopShareSheet() {
    std::lock_guard lock(link_->mutex);
    link_->engine = nullptr;
}

void DesktopShareSheet::Share(ShareRequest request, ShareDone done) {
    if (!process::HasDesktopSession()) {
        Answer(std::move(done), ShareResult::NotShared, "");
        return;
    }
    // The answer goes to the frame loop, unless the sheet is gone by then.
    auto exited = [done, link = link_](bool shared) {
        std::lock_guard lock(link->mutex);
        if (!link->engine || !done) return;
        link->engine->handOver().Post([done, shared] {
            done(shared ? ShareResult::Shared : ShareResult::NotShared, shared ? kProgram : "");
        });
    };
    if (!runner_.Start(Arguments(request), "Share", std::move(exited)))
        Answer(std::move(done), ShareResult::NotShared, "");
}

void DesktopShareSheet::WaitForPending() {
    runner_.WaitForPending();
}

}  // namespace zarvo::share
