/*
 * Connects a component with its engine: timed steps go to the scheduler with the component as
 * their owner, and switching it on or off makes the life-cycle calls.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace zarvo::engine {

Engine& Component::engine() const {
    return object_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled.on_ == on) return;
    enabled.on_ = on;
    // The flag has changed by now, so the callbacks read the new state; a component without an
    // object, or a dead one, gets no more than that.
    if (!object_ || dead_) return;
    if (on && !started_) object_->engine().StartsMayBeDue();
    if (!awoken_ || !object_->activeInHierarchy()) return;
    if (on)
        OnEnable();
    else
        OnDisable();
}

std::uint64_t Component::StartCoroutine(Routine routine) {
    return engine().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(std::uint64_t id) {
    engine().scheduler().Stop(id);
}

void Component::StopAllCoroutines() {
    engine().scheduler().StopOwner(this);
}

}  // namespace zarvo::engine
