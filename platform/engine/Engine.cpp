/*
 * Runs the frame phases and owns the object tree, with raw-pointer lists of the registered
 * components beside it. Components pass through Register, Wake, Start and then Update; building a
 * screen or a copy is a batch, which delays waking until the tree is complete. Destroys are queued
 * for RunDestroys, which makes the farewell calls, drops the raw pointers and only then frees
 * memory. `inFrame_`, `batch_` and `holding_` together decide whether a destroy runs at once or
 * waits.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/ThreadTable.h"

namespace zarvo::engine {

Engine::Engine(Clock& clock) : clock_(clock), scheduler_(clock) {
    time_ = clock_.Now();
    // The frame loop's thread registers its table store now, before the app's first request
    // starts a library load that would hold up the registration (see ThreadTable.h).
    detail::ThreadTables::Mine();
}

Engine::~Engine() {
    DestroyAll();
}

// ForgetDead reads `dead_` through raw pointers, so it must run after the teardown and before
// `roots_` frees the components.
void Engine::DestroyAll() {
    for (auto& root : roots_) TearDown(*root);
    ForgetDead();
    scheduler_.StopAll();
    roots_.clear();
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
}

void Engine::Frame() {
    inFrame_ = true;
    const Ticks now = clock_.Now();
    // The first frame has no length, and a clock that went back counts as 0. From 1,000,000 to
    // 1,016,000 ticks the delta is 16,000, so deltaTime() gives 0.016.
    delta_ = frame_ == 0 ? 0 : std::max<Ticks>(0, now - time_);
    time_ = now;
    ++frame_;
    scheduler_.BeginFrame(time_, frame_);

    // The phases as Engine.h lists them: each one's own work, then its hooks.
    handOver_.Drain();
    RunHooks(Phase::HandOver);
    RunHooks(Phase::Input);
    RunHooks(Phase::Transfers);
    RunStarts();
    RunHooks(Phase::Start);
    RunUpdates();
    RunHooks(Phase::Update);
    scheduler_.ResumeReady();
    RunHooks(Phase::Steps);
    RunHooks(Phase::Layout);
    RunHooks(Phase::Render);
    scheduler_.ResumeEndOfFrame();
    RunHooks(Phase::EndOfFrame);
    RunDestroys();
    RunHooks(Phase::Destroy);
    inFrame_ = false;
    if (pendingLoad_) {
        auto build = std::move(pendingLoad_);
        pendingLoad_ = nullptr;
        DoLoadScreen(build);
    }
    RunHooks(Phase::Load);
}

void Engine::RunHookList(const std::vector<Hook>& hooks) {
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        auto fn = hooks[i].fn;  // a hook may remove itself
        fn();
    }
}

void Engine::RunStarts() {
    // Components on objects that are not shown wait here for as long as the screen lives;
    // checking them every frame cost more than anything else an idle frame does.
    if (!startsDue_ || unstarted_.empty()) return;
    // Cleared before the loop: a component added by a Start sets it again, which gives the next
    // frame's pass a reason to look.
    startsDue_ = false;
    const bool destroying = !pendingDestroy_.empty();
    // Start may add components: they wait in the list for the next frame's pass.
    const std::size_t count = unstarted_.size();
    bool startedAny = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = unstarted_[i];
        if (c->started_ || c->dead_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        if (destroying && c->object_->pendingDestroy()) continue;
        c->started_ = true;
        startedAny = true;
        c->Start();
    }
    if (startedAny || count != unstarted_.size())
        std::erase_if(unstarted_, [](Component* c) { return c->started_ || c->dead_; });
}

void Engine::RunUpdates() {
    const bool destroying = !pendingDestroy_.empty();
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (!c->started_ || c->dead_ || !c->isActiveAndEnabled()) continue;
        if (destroying && c->object_->pendingDestroy()) continue;
        c->Update();
    }
}

Object& Engine::CreateRoot(std::string name) {
    roots_.push_back(std::make_unique<Object>(*this, std::move(name)));
    return *roots_.back();
}

Object* Engine::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name == name && !r->destroyRequested_) return r.get();
    return nullptr;
}

// A second request in the same frame replaces the first.
void Engine::LoadScreen(std::function<void(Engine&)> build) {
    if (inFrame_) {
        pendingLoad_ = std::move(build);
        return;
    }
    DoLoadScreen(build);
}

void Engine::DoLoadScreen(const std::function<void(Engine&)>& build) {
    // The pointers are copied first because an OnDestroy may create a root, and growth of `roots_`
    // would break an iteration over it.
    std::vector<Object*> old;
    for (auto& r : roots_)
        if (!r->kept_) old.push_back(r.get());
    for (Object* o : old) TearDown(*o);
    ForgetDead();
    std::erase_if(roots_, [](const auto& r) { return !r->kept_; });
    BeginBatch();
    build(*this);
    EndBatch();
}

// Loads keep or drop whole trees, so the mark goes on the topmost ancestor: keeping a child keeps
// everything around it.
void Engine::DontDestroyOnLoad(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    root->kept_ = true;
}

void Engine::ForgetDead() {
    const auto dead = [](Component* c) { return c->dead_; };
    std::erase_if(live_, dead);
    std::erase_if(unstarted_, dead);
    std::erase_if(updaters_, dead);
}

void Engine::Register(Component& c) {
    live_.push_back(&c);
    unstarted_.push_back(&c);
    startsDue_ = true;
    if (c.HasUpdate()) updaters_.push_back(&c);
    if (batch_ > 0)
        pendingWake_.push_back(&c);
    else if (c.object_->activeInHierarchy())
        Wake(c);
}

void Engine::Wake(Component& c) {
    if (c.awoken_) return;
    // Set before Awake, so a nested Wake for the same component returns at once.
    c.awoken_ = true;
    startsDue_ = true;
    HoldDestroys();
    c.Awake();
    if (c.enabled && !c.dead_ && !c.object_->pendingDestroy() && c.object_->activeInHierarchy())
        c.OnEnable();
    ReleaseDestroys();
}

// Holders nest: an Awake that wakes another component takes `holding_` through 1, 2, 1, 0, and
// destroys can run only at 0.
void Engine::ReleaseDestroys() {
    if (--holding_ == 0 && batch_ == 0 && !inFrame_) RunDestroys();
}

void Engine::EndBatch() {
    if (--batch_ > 0) return;
    // Waking may add components (which wake at once, the batch being over).
    auto wake = std::move(pendingWake_);
    pendingWake_.clear();
    // Keeps a Destroy called in an Awake from freeing components that later entries of `wake`
    // still point to.
    HoldDestroys();
    for (Component* c : wake)
        if (!c->dead_ && c->object_->activeInHierarchy()) Wake(*c);
    ReleaseDestroys();
}

std::unique_ptr<Object> Engine::CloneTree(const Object& original, Object* parent, RefMap& map) {
    auto copy = std::make_unique<Object>(*this, original.name);
    copy->activeSelf_ = original.activeSelf_;
    copy->parent_ = parent;
    // Parents are built before their children, so the parent's flag is final here: an active
    // original copied under an inactive parent starts inactive.
    copy->activeInHierarchy_ = copy->activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    map.Add(&original, copy.get());
    for (auto& c : original.components_) {
        auto cc = c->Clone();
        map.Add(c.get(), cc.get());
        copy->Attach(std::move(cc));
    }
    for (auto& child : original.children_)
        copy->children_.push_back(CloneTree(*child, copy.get(), map));
    return copy;
}

static void RemapTree(Object& o, const RefMap& map) {
    for (auto& c : o.components()) c->Remap(map);
    for (auto& child : o.children()) RemapTree(*child, map);
}

// The copy is linked only after cloning, so a parent inside `original` does not get the copy
// cloned into itself. References are remapped once the whole tree exists, as they may point to
// later siblings, and before EndBatch, so Awake already sees the copy's own objects.
Object& Engine::Instantiate(const Object& original, Object& parent) {
    BeginBatch();
    RefMap map;
    auto copy = CloneTree(original, &parent, map);
    Object& c = *copy;
    parent.children_.push_back(std::move(copy));
    RemapTree(c, map);
    EndBatch();
    return c;
}

void Engine::Destroy(Object& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroy_.push_back(Ref<Object>(&object));
    if (!inFrame_ && batch_ == 0 && holding_ == 0) RunDestroys();
}

// The same component may be queued twice; RunDestroys copes through `dead_` and the null check on
// the reference.
void Engine::Destroy(Component& component) {
    pendingComponentDestroy_.push_back(Ref<Component>(&component));
    if (!inFrame_ && batch_ == 0 && holding_ == 0) RunDestroys();
}

// Makes the calls without freeing memory, children before parents. A component that never woke
// gets neither OnDisable nor OnDestroy, and a dead one is skipped, so an object doomed along with
// its parent is told once.
void Engine::TearDown(Object& object) {
    for (auto& child : object.children_) TearDown(*child);
    for (auto& cp : object.components_) {
        Component& c = *cp;
        if (c.dead_) continue;
        if (c.awoken_) {
            if (c.enabled && object.activeInHierarchy_) c.OnDisable();
            c.OnDestroy();
        }
        scheduler_.StopOwner(&c);
        c.dead_ = true;
    }
}

void Engine::RunDestroys() {
    // During a frame an OnDestroy may queue further destroys; they go to the emptied lists and are
    // taken by the next round.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();

        for (auto& ref : objects)
            if (Object* o = ref.get()) TearDown(*o);
        for (auto& ref : components)
            if (Component* c = ref.get(); c && !c->dead_) {
                if (c->awoken_) {
                    if (c->enabled && c->object_->activeInHierarchy_) c->OnDisable();
                    c->OnDestroy();
                }
                scheduler_.StopOwner(c);
                c->dead_ = true;
            }
        // Must precede the freeing below, or the lists would keep pointers to freed components.
        ForgetDead();
        for (auto& ref : components)
            if (Component* c = ref.get()) {
                auto& list = c->object_->components_;
                std::erase_if(list, [c](const auto& p) { return p.get() == c; });
            }
        // A doomed object may lie inside another doomed one: free outer ones only once.
        for (auto& ref : objects)
            if (Object* o = ref.get()) o->Unlink();
    }
}

// Hooks and probes share one counter, so their ids never coincide: a hook may get 1 and the next
// probe 2.
int Engine::AddHook(Phase phase, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)].push_back({++lastHookId_, std::move(hook)});
    return lastHookId_;
}

void Engine::RemoveHook(int id) {
    for (auto& hooks : hooks_) std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
}

int Engine::AddBusyProbe(std::function<bool()> probe) {
    busy_.push_back({++lastHookId_, std::move(probe)});
    return lastHookId_;
}

void Engine::RemoveBusyProbe(int id) {
    std::erase_if(busy_, [id](const auto& p) { return p.first == id; });
}

// Work handed over but not yet drained counts as busy without asking the probes.
bool Engine::Busy() const {
    if (!handOver_.Empty()) return true;
    return std::any_of(busy_.begin(), busy_.end(), [](const auto& p) { return p.second(); });
}

}  // namespace zarvo::engine
