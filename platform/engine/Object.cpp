/*
 * Keeps the tree of objects, where each parent owns its children, the engine owns the roots, and
 * parent pointers only look back. A move is Unlink followed by Link, and changes of shape, order
 * or own active flag raise one shared version count. Activity spreads downwards through
 * ActivationChanged, which calls the components' hooks; those may change the tree during the walk,
 * so the loops there use indexes and recheck the state.
 */
#include "platform/engine/Object.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Engine.h"

namespace zarvo::engine {
namespace {
// One count for all engines of the process, so a change in one engine's tree shows up for the
// others too.
std::uint64_t g_structureVersion = 0;
}

std::uint64_t Object::StructureVersion() {
    return g_structureVersion;
}

Object::Object(Engine& engine, std::string name) : name(std::move(name)), engine_(&engine) {}

Object::~Object() = default;

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

std::vector<std::unique_ptr<Object>>& Object::siblings() {
    return parent_ ? parent_->children_ : engine_->roots_;
}

void Object::Link(std::unique_ptr<Object> child) {
    child->parent_ = this;
    const bool active = child->activeSelf_ && activeInHierarchy_;
    Object& c = *child;
    children_.push_back(std::move(child));
    ++g_structureVersion;
    // The hooks run once the child is in its new place, and only if its effective state changed: a
    // move between two active parents calls none.
    if (active != c.activeInHierarchy_) c.ActivationChanged(active);
}

std::unique_ptr<Object> Object::Unlink() {
    auto& list = siblings();
    auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    // Cleared only after the list was found, since siblings() depends on it. activeInHierarchy_
    // keeps its old value, which Link needs to see whether anything changed.
    parent_ = nullptr;
    ++g_structureVersion;
    return self;
}

Object& Object::AddChild(std::string childName) {
    auto child = std::make_unique<Object>(*engine_, std::move(childName));
    // A new child has no components to tell, so the parent's state is copied without a walk.
    child->activeInHierarchy_ = activeInHierarchy_;
    Object& c = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    ++g_structureVersion;
    return c;
}

int Object::GetSiblingIndex() const {
    auto& list = const_cast<Object*>(this)->siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& list = siblings();
    const int from = GetSiblingIndex();
    // The index is the position after the move: in A B C D, moving A to 2 gives B C A D. Values
    // out of range land on the nearest end.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    ++g_structureVersion;
}

void Object::SetParent(Object& newParent) {
    if (&newParent == parent_) {
        SetSiblingIndex(parent_->childCount() - 1);
        return;
    }
    newParent.Link(Unlink());
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    ++g_structureVersion;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = active && parentActive;
    // Under an inactive parent only the own flag changes; the hooks wait until the ancestors are
    // active.
    if (now == activeInHierarchy_) return;
    // Must be paired with ReleaseDestroys, so keep the early returns above it.
    engine_->HoldDestroys();
    ActivationChanged(now);
    engine_->ReleaseDestroys();
}

void Object::ActivationChanged(bool nowActive) {
    // Set before any hook runs, so that hooks see the new state and a nested SetActive is noticed
    // by the checks below.
    activeInHierarchy_ = nowActive;
    // Components may add components or children while being told; walk by index.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // A component may switch its own object off (or on) while being told; that call has
        // already walked the tree for the new state.
        if (activeInHierarchy_ != nowActive) return;
        // The reference survives growth of components_, because the vector holds pointers.
        Component& c = *components_[i];
        if (nowActive && !c.started_) engine_->StartsMayBeDue();
        if (nowActive) {
            if (!c.awoken_) {
                // While batch_ is not zero, the component is left unwoken by this walk.
                if (engine_->batch_ == 0) engine_->Wake(c);
            } else if (c.enabled) {
                c.OnEnable();
            }
        } else if (c.awoken_ && c.enabled) {
            // A component that was never awoken hears nothing about being switched off.
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != nowActive) return;
        Object& child = *children_[i];
        // A child whose own flag is off does not change, so its whole subtree is skipped.
        const bool childActive = child.activeSelf_ && nowActive;
        if (childActive != child.activeInHierarchy_) child.ActivationChanged(childActive);
    }
}

bool Object::pendingDestroy() const {
    // A request on any ancestor counts for everything below it.
    for (const Object* o = this; o; o = o->parent_)
        if (o->destroyRequested_) return true;
    return false;
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // Registered last, when the component already knows its object and is owned by it.
    engine_->Register(c);
}

}  // namespace zarvo::engine
