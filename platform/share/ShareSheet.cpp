/*
 * Names share results and delivers a sheet's answer by posting it to the engine's hand-over queue.
 */
#include "platform/share/ShareSheet.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace zarvo::share {

const char* ResultName(ShareResult result) {
    switch (result) {
        case ShareResult::Unknown:
            return "Unknown";
        case ShareResult::Shared:
            return "Shared";
        case ShareResult::NotShared:
            return "NotShared";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

ShareSheet::ShareSheet(engine::Engine& engine) : engine_(engine) {}

ShareSheet::~ShareSheet() = default;

void ShareSheet::Answer(ShareDone done, ShareResult result, std::string target) {
    if (!done) return;
    // The callback and target move into the posted task, so nothing refers to this call's
    // arguments afterwards.
    engine_.handOver().Post([done = std::move(done), result, target = std::move(target)]() mutable {
        done(result, std::move(target));
    });
}

}  // namespace zarvo::share
