// A component sits on an object and gets the life-cycle calls: Awake when it is created (or first
// activated), Start once before its first Update, Update every frame while active and enabled,
// OnDestroy when it goes. Copies made by Instantiate come from Clone and then Remap.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefMap.h"
#include "platform/engine/Routine.h"

namespace zarvo::engine {

class Object;
class Engine;

// Reads as the component's plain `enabled` flag; it changes only through Component::SetEnabled,
// so the engine learns of every switch (a component switched on may be due its Start).
class EnabledFlag {
  public:
    EnabledFlag(const EnabledFlag&) = default;
    EnabledFlag& operator=(const EnabledFlag&) = delete;
    operator bool() const { return on_; }

  private:
    friend class Component;
    explicit EnabledFlag(bool on) : on_(on) {}
    bool on_;
};

class Component : public Living {
  public:
    Component() = default;
    Component(const Component& other) : Living(other), enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    EnabledFlag enabled{true};
    // Switches the component on or off; a woken component on an active object is told
    // (OnEnable / OnDisable).
    void SetEnabled(bool on);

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

    // The number of the concrete class (ComponentType.h), found on the first ask.
    std::uint32_t typeNumber() const {
        if (typeNumber_ == 0) typeNumber_ = TypeNumber(typeid(*this));
        return typeNumber_;
    }

  private:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool dead_ = false;
    mutable std::uint32_t typeNumber_ = 0;
};

template <class T>
T* CastTo(Component* component) {
    static_assert(std::is_polymorphic_v<T>);
    if (!component) return nullptr;
    std::int32_t& entry = detail::CastEntry<T>(component->typeNumber());
    if (entry == detail::kUnknownCast) {
        T* t = dynamic_cast<T*>(component);
        entry = t ? static_cast<std::int32_t>(reinterpret_cast<char*>(t) -
                                              reinterpret_cast<char*>(component))
                  : detail::kNoCast;
    }
    if (entry == detail::kNoCast) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry);
}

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
