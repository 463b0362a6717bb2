#include "platform/share/ShareSheet.h"

#include <atomic>
#include <utility>

#include "platform/engine/Engine.h"

namespace zarvo::share {
namespace {

std::atomic<ShareSheet*> installed{nullptr};

class NoShareSheet final : public ShareSheet {
  public:
    void Share(ShareRequest, ShareDone done) override {
        Answer(std::move(done), ShareResult::NotShared, "");
    }
};

}  // namespace

const char* ResultName(ShareResult result) {
    switch (result) {
        case ShareResult::Unknown:
            return "Unknown";
        case ShareResult::Shared:
            return "Shared";
        case ShareResult::NotShared:
            return "NotShared";
    }
    return "Unknown";
}

ShareSheet::ShareSheet(engine::Engine& engine) : engine_(&engine) {}

ShareSheet::~ShareSheet() {
    ShareSheet* self = this;
    installed.compare_exchange_strong(self, nullptr);
}

ShareSheet& ShareSheet::Current() {
    static NoShareSheet fallback;
    ShareSheet* sheet = installed.load();
    return sheet ? *sheet : fallback;
}

void ShareSheet::Install(ShareSheet* sheet) {
    installed.store(sheet);
}

void ShareSheet::Answer(ShareDone done, ShareResult result, std::string target) {
    engine::Engine* engine = engine_ ? engine_ : engine::Engine::Current();
    if (!done) return;
    if (!engine) {
        // No frame loop at all (a tool without one): nothing later would run it.
        done(result, std::move(target));
        return;
    }
    engine->handOver().Post([done = std::move(done), result, target = std::move(target)]() mutable {
        done(result, std::move(target));
    });
}

}  // namespace zarvo::share
