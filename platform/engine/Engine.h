// The runtime: the object tree of the current screen, the life cycle of components, timed steps,
// the clock and the frame loop.
//
// One frame, in this order; Frame() runs the phases one after another, and each phase does its
// own work first, then the hooks registered for it, in registration order:
//   0. (start)     the clock is read once: time(), deltaTime() and frameCount() hold for the frame
//   1. HandOver    work handed over from other threads, in the order it was handed over
//   2. Input       (hooks) the host's event system applies the events queued since the last frame
//   3. Transfers   (hooks) web transfers polled; finished ones delivered to their requests
//   4. Start       Start of awake, active, enabled components not started yet (ones a Start adds
//                  wait for the next frame)
//   5. Update      Update of every started, active, enabled component that has one
//   6. Steps       timed steps whose waits are over, in the order they were started: seconds on
//                  the engine clock, a condition (a web request done is one), the next frame
//   7. Layout      (hooks) the layout pass, where something moved boxes
//   8. Render      (hooks) cameras render into their pictures, then the host paints the screen
//   9. EndOfFrame  steps waiting for the end of the frame
//  10. Destroy     deferred destroys (OnDisable, OnDestroy, the owner's steps stopped), until none
//                  is left
//  11. Load        a screen load asked for during the frame: the old screen's roots go, the new
//                  screen is built and wakes. This runs outside the frame (inFrame() is false),
//                  so destroys made by those calls take effect at once.
// What a phase changes is seen by the phases after it in the same frame: a reply delivered in
// Transfers resumes its step in Steps, and what Update and Steps change is laid out and painted
// before the frame ends. What Destroy and Load change is laid out and painted by the next frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Facilities.h"
#include "platform/engine/HandOver.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"

namespace zarvo::engine {

enum class Phase {
    HandOver,
    Input,
    Transfers,
    Start,
    Update,
    Steps,
    Layout,
    Render,
    EndOfFrame,
    Destroy,
    Load,
};
inline constexpr int kPhaseCount = static_cast<int>(Phase::Load) + 1;

class Engine {
  public:
    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return clock_; }
    // The facilities this engine's components use; whoever composes the app fills it.
    Facilities& facilities() { return facilities_; }
    const Facilities& facilities() const { return facilities_; }
    Scheduler& scheduler() { return scheduler_; }
    HandOver& handOver() { return handOver_; }

    Ticks time() const { return time_; }
    double timeSeconds() const { return ToSeconds(time_); }
    double deltaTime() const { return ToSeconds(delta_); }
    std::uint64_t frameCount() const { return frame_; }

    void Frame();
    bool inFrame() const { return inFrame_; }

    // Screens. A root object belongs to the current screen unless it is kept across loads.
    Object& CreateRoot(std::string name);
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    Object* FindRoot(const std::string& name) const;
    // Replaces the current screen: every root not kept is destroyed, then `build` makes the new
    // screen, then its components wake in the order they were added. Inside a frame the load
    // happens at the frame's end.
    void LoadScreen(std::function<void(Engine&)> build);
    void DontDestroyOnLoad(Object& object);
    // Tears down every object, kept ones included (the app is closing).
    void DestroyAll();

    // A deep copy of `original` as the last child of `parent`; references inside the original
    // point inside the copy.
    Object& Instantiate(const Object& original, Object& parent);
    // Takes effect at the end of the frame (at once between frames).
    void Destroy(Object& object);
    void Destroy(Component& component);

    // Runs `hook` in every frame's `phase`, after the phase's own work; returns its id.
    int AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // Work outside the frame loop whose result is awaited (web transfers, background loads):
    // while any probe says busy, the fast-forward clock follows real time.
    int AddBusyProbe(std::function<bool()> probe);
    void RemoveBusyProbe(int id);
    bool Busy() const;
    std::optional<Ticks> NextDeadline() const { return scheduler_.NextDeadline(); }

    std::size_t componentCount() const { return live_.size(); }

  private:
    friend class Object;
    friend class Component;
    void Register(Component& c);
    // Something happened that can make a waiting component due its Start (it was added, woke,
    // was switched on, or its object became active); the Start phase looks only then.
    void StartsMayBeDue() { startsDue_ = true; }
    void ForgetDead();
    void Wake(Component& c);
    void BeginBatch() { ++batch_; }
    void EndBatch();
    // While life-cycle calls run, destroys wait (a component may destroy its own object in
    // Awake); the outermost holder runs them when outside a frame.
    void HoldDestroys() { ++holding_; }
    void ReleaseDestroys();
    struct Hook;
    // Most phases have no hooks: the check stays inline.
    void RunHooks(Phase phase) {
        if (const auto& hooks = hooks_[static_cast<int>(phase)]; !hooks.empty()) RunHookList(hooks);
    }
    void RunHookList(const std::vector<Hook>& hooks);
    void RunStarts();
    void RunUpdates();
    void RunDestroys();
    void TearDown(Object& object);
    void DoLoadScreen(const std::function<void(Engine&)>& build);
    std::unique_ptr<Object> CloneTree(const Object& original, Object* parent, RefMap& map);

    Clock& clock_;
    Facilities facilities_;
    Scheduler scheduler_;
    HandOver handOver_;
    Ticks time_ = 0;
    Ticks delta_ = 0;
    std::uint64_t frame_ = 0;
    bool inFrame_ = false;
    int batch_ = 0;
    int holding_ = 0;
    bool startsDue_ = false;

    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Component*> live_;
    std::vector<Component*> unstarted_;  // registered, not started yet
    std::vector<Component*> updaters_;   // those with an Update of their own
    std::vector<Component*> pendingWake_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::function<void(Engine&)> pendingLoad_;

    struct Hook {
        int id;
        std::function<void()> fn;
    };
    std::array<std::vector<Hook>, kPhaseCount> hooks_;
    std::vector<std::pair<int, std::function<bool()>>> busy_;
    int lastHookId_ = 0;
};

}  // namespace zarvo::engine
