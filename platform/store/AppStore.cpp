/*
 * Runs the simulated store's operations as a list of delayed callbacks. The clients hand a
 * callback and a duration to Schedule, and the HandOver hook calls Tick, which runs those that are
 * due. Callbacks run from Tick and not from Schedule, so an operation is still unfinished when its
 * client returns it.
 */
#include "platform/store/AppStore.h"

#include "platform/engine/Engine.h"
#include "platform/store/ReviewClient.h"
#include "platform/store/UpdateClient.h"

namespace zarvo::store {

AppStore::AppStore(engine::Engine& engine, StoreAnswers answers, std::string windowParent)
    : answers(answers), engine_(engine), window_(engine, std::move(windowParent)) {
    // First in the frame, so a step waiting on an operation sees it done in the same frame.
    hook_ = engine_.AddHook(engine::Phase::HandOver, [this] { Tick(); });
}

AppStore::~AppStore() {
    engine_.RemoveHook(hook_);
}

std::unique_ptr<UpdateClient> AppStore::CreateUpdateClient() {
    return std::make_unique<UpdateClient>(*this);
}

std::unique_ptr<ReviewClient> AppStore::CreateReviewClient() {
    return std::make_unique<ReviewClient>(*this);
}

void AppStore::Schedule(const Takes& takes, std::function<void()> finish, std::string windowText) {
    const bool flow = !windowText.empty();
    if (flow) window_.Show(windowText);
    if (takes.never) return;  // it stays pending; its window stays too
    Pending p;
    p.flow = flow;
    p.finish = std::move(finish);
    if (takes.seconds > 0) {
        p.byTime = true;
        p.dueTime = engine_.time() + engine::Seconds(takes.seconds);
    } else {
        // With 3 frames asked for at frame 10, the first Tick at frame 13 or later finishes it; 0
        // frames means the next Tick.
        p.dueFrame = engine_.frameCount() + static_cast<std::uint64_t>(std::max(takes.frames, 0));
    }
    pending_.push_back(std::move(p));
}

void AppStore::Tick() {
    if (pending_.empty()) return;
    const std::uint64_t frame = engine_.frameCount();
    const engine::Ticks now = engine_.time();
    // Due entries leave pending_ before any callback runs, so a callback that schedules another
    // operation does not disturb the list being walked.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.byTime ? now < p.dueTime : frame < p.dueFrame) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) {
        if (p.flow) window_.Hide();
        p.finish();
    }
}

}  // namespace zarvo::store
