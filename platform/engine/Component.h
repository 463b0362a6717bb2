// A component sits on an object and gets the life-cycle calls: Awake when it is created (or first
// activated), Start once before its first Update, Update every frame while active and enabled,
// OnDestroy when it goes. Copies made by Instantiate come from Clone and then Remap.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/engine/Ref.h"
#include "platform/engine/RefMap.h"
#include "platform/engine/Routine.h"

namespace zarvo::engine {

class Object;
class Engine;

class Component : public Living {
  public:
    Component() = default;
    Component(const Component& other) : Living(other), enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    bool enabled = true;

    Object& gameObject() const { return *object_; }
    Engine& engine() const;
    bool isActiveAndEnabled() const;

    // Timed steps owned by this component.
    std::uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(std::uint64_t id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Whether the class has an Update of its own; the frame loop calls only those.
    virtual bool HasUpdate() const { return true; }

    // A copy for Instantiate (no owner yet, no life-cycle calls made).
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Re-points references into the template at the copy's objects; override for every Ref field.
    virtual void Remap(const RefMap&) {}

  private:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool dead_ = false;
};

// Gives a component its Clone through its copy constructor.
template <class Derived, class Base = Component>
class Behaviour : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    // An Update inherited from Component itself is the empty one.
    bool HasUpdate() const override {
        return !std::is_same_v<decltype(&Derived::Update), void (Component::*)()>;
    }
};

}  // namespace zarvo::engine
