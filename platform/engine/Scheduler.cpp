/*
 * Resumes coroutine steps and destroys their frames once they finish or are stopped. Start runs a
 * new step's first part directly; after BeginFrame sets the time and frame number, ResumeReady and
 * ResumeEndOfFrame walk the list and resume the steps whose wait is over. The awaitables reach the
 * clock and the running step through two file-level pointers. Dropping a step only empties its
 * handle; Compact erases the empty records afterwards, but not during a walk.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <utility>

namespace zarvo::engine {
namespace {
Scheduler* g_current = nullptr;
StepRecord* g_running = nullptr;
}  // namespace

StepRecord* RunningStep() {
    return g_running;
}

Ticks StepClockNow() {
    return g_current ? g_current->now() : 0;
}
std::uint64_t StepFrameCount() {
    return g_current ? g_current->frame() : 0;
}

Scheduler::Scheduler(Clock& clock) : clock_(clock) {
    now_ = clock_.Now();
    g_current = this;
}

Scheduler::~Scheduler() {
    StopAll();
    if (g_current == this) g_current = nullptr;
}

std::uint64_t Scheduler::Start(const void* owner, Routine routine) {
    g_current = this;
    auto record = std::make_unique<StepRecord>();
    record->handle = routine.Release();
    if (!record->handle) return 0;
    record->owner = owner;
    record->id = ++lastId_;
    // The awaitables find their record through the promise, so this must be set before the first
    // resume. The record has its own heap allocation, so the pointer stays good when steps_ grows.
    record->handle.promise().record = record.get();
    StepRecord& r = *record;
    steps_.push_back(std::move(record));
    Resume(r);
    if (!r.handle) {
        Compact();
        return 0;
    }
    return r.id;
}

void Scheduler::Resume(StepRecord& r) {
    // Cleared before the resume, not after: the part that runs now stores its next wait here.
    r.wait = Wait{};
    r.running = true;
    // A step may start another one from inside its part; putting the outer one back keeps
    // RunningStep on the innermost step.
    StepRecord* outer = std::exchange(g_running, &r);
    r.handle.resume();
    g_running = outer;
    r.running = false;
    if (r.stopped || r.handle.done()) Drop(r);
}

void Scheduler::Drop(StepRecord& r) {
    if (!r.handle) return;
    if (r.running) {  // it is on the stack: destroy it once it suspends
        r.stopped = true;
        return;
    }
    // The handle is emptied first, so a destructor that stops this same step finds nothing left to
    // destroy.
    auto h = std::exchange(r.handle, {});
    h.destroy();  // its locals' destructors run here
}

void Scheduler::Stop(std::uint64_t id) {
    for (auto& r : steps_)
        if (r->id == id) Drop(*r);
    Compact();
}

void Scheduler::StopOwner(const void* owner) {
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (steps_[i]->owner == owner) Drop(*steps_[i]);
    Compact();
}

void Scheduler::StopAll() {
    for (std::size_t i = 0; i < steps_.size(); ++i) Drop(*steps_[i]);
    Compact();
}

void Scheduler::Compact() {
    // A walk goes by index and holds references to records, so erasing is left to the Compact that
    // follows the outermost walk.
    if (walking_ > 0) return;
    std::erase_if(steps_, [](const auto& r) { return !r->handle; });
}

void Scheduler::BeginFrame(Ticks now, std::uint64_t frame) {
    g_current = this;
    now_ = now;
    frame_ = frame;
}

void Scheduler::ResumeReady() {
    ++walking_;
    const std::size_t count = steps_.size();  // steps started meanwhile wait for the next pass
    for (std::size_t i = 0; i < count; ++i) {
        StepRecord& r = *steps_[i];
        if (!r.handle || r.running) continue;
        bool ready = false;
        switch (r.wait.kind) {
            case Wait::Kind::None:
                ready = true;
                break;
            case Wait::Kind::Deadline:
                ready = now_ >= r.wait.deadline;
                break;
            case Wait::Kind::NextFrame:
                // A step that began waiting in frame 7 stored 7, so it resumes in frame 8 at the
                // earliest.
                ready = frame_ > r.wait.frame;
                break;
            case Wait::Kind::Until:
                ready = r.wait.until();
                break;
            case Wait::Kind::EndOfFrame:
                break;
        }
        // The predicate may have stopped this very step.
        if (ready && r.handle) Resume(r);
    }
    --walking_;
    Compact();
}

void Scheduler::ResumeEndOfFrame() {
    ++walking_;
    const std::size_t count = steps_.size();
    for (std::size_t i = 0; i < count; ++i) {
        StepRecord& r = *steps_[i];
        // Here the frame in which the wait began counts: a step that stored 7 resumes at the end
        // of frame 7. If it waits for an end of frame again, this pass does not come back to it.
        if (r.handle && !r.running && r.wait.kind == Wait::Kind::EndOfFrame &&
            r.wait.frame <= frame_)
            Resume(r);
    }
    --walking_;
    Compact();
}

std::size_t Scheduler::Count() const {
    // A step stopped from inside its own part keeps its handle until it suspends, so the flag is
    // checked as well.
    return std::count_if(steps_.begin(), steps_.end(),
                         [](const auto& r) { return r->handle && !r->stopped; });
}

std::size_t Scheduler::CountOwnedBy(const void* owner) const {
    return std::count_if(steps_.begin(), steps_.end(), [&](const auto& r) {
        return r->handle && !r->stopped && r->owner == owner;
    });
}

std::optional<Ticks> Scheduler::NextDeadline() const {
    std::optional<Ticks> best;
    for (auto& r : steps_)
        if (r->handle && r->wait.kind == Wait::Kind::Deadline &&
            (!best || r->wait.deadline < *best))
            best = r->wait.deadline;
    return best;
}

bool Scheduler::HasFrameWaits() const {
    return std::any_of(steps_.begin(), steps_.end(), [](const auto& r) {
        return r->handle &&
               (r->wait.kind == Wait::Kind::NextFrame || r->wait.kind == Wait::Kind::EndOfFrame);
    });
}

}  // namespace zarvo::engine
