// Timed steps: C++20 coroutines owned by a component.
//
// A Routine is lazy and move-only: creating one runs nothing. Component::StartCoroutine runs its
// first part at once, inside the call, up to the first wait; later parts resume in the frame
// loop's step phase once their wait is over. Stopping ends a step between parts: its frame is
// destroyed, so it never runs another line and its locals (a web request, say) are released.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/Clock.h"

namespace zarvo::engine {

struct StepRecord;

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        StepRecord* record = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // No exceptions cross the frame loop.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended step waits for.
struct Wait {
    enum class Kind { None, Until, Deadline, NextFrame, EndOfFrame };
    Kind kind = Kind::None;
    Ticks deadline = 0;
    std::uint64_t frame = 0;
    std::function<bool()> until;
};

struct StepRecord {
    Routine::Handle handle;
    const void* owner = nullptr;
    std::uint64_t id = 0;
    Wait wait;
    bool running = false;
    bool stopped = false;
};

// Engine services the awaitables need; set by the scheduler of the running frame loop.
Ticks StepClockNow();
std::uint64_t StepFrameCount();

namespace detail {
inline StepRecord& RecordOf(std::coroutine_handle<Routine::promise_type> h) {
    return *h.promise().record;
}
}  // namespace detail

// Waits the given seconds of engine time (never less than until the next frame).
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& w = detail::RecordOf(h).wait;
        w = Wait{};
        w.kind = Wait::Kind::Deadline;
        w.deadline = StepClockNow() + Seconds(seconds);
    }
    void await_resume() const noexcept {}
};

// The step now running (its part is on the stack), or none.
StepRecord* RunningStep();

// Waits until the predicate holds; when it already holds, the step goes on at once.
//
// Awaitables stay trivially destructible: g++ 12 destroys a temporary awaitable with a
// non-trivial destructor twice when the step goes on without suspending. So the predicate is
// kept by the running step's record, not by the awaitable.
struct WaitUntil {
    template <class Predicate>
    explicit WaitUntil(Predicate&& predicate) : record(RunningStep()) {
        if (record) {
            record->wait = Wait{};
            record->wait.until = std::forward<Predicate>(predicate);
        }
    }
    bool await_ready() const {
        if (!record || !record->wait.until) return true;
        if (!record->wait.until()) return false;
        record->wait.until = nullptr;
        return true;
    }
    void await_suspend(Routine::Handle) const { record->wait.kind = Wait::Kind::Until; }
    void await_resume() const noexcept {}

    StepRecord* record;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& w = detail::RecordOf(h).wait;
        w = Wait{};
        w.kind = Wait::Kind::NextFrame;
        w.frame = StepFrameCount();
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& w = detail::RecordOf(h).wait;
        w = Wait{};
        w.kind = Wait::Kind::EndOfFrame;
        w.frame = StepFrameCount();
    }
    void await_resume() const noexcept {}
};

}  // namespace zarvo::engine
