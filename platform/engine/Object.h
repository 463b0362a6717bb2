// An object of a screen: a name, its own active flag, ordered children and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zarvo::engine {

class Engine;

class Object : public Living {
  public:
    Object(Engine& engine, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    Engine& engine() const { return *engine_; }
    Object* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }

    // A new child as the last child.
    Object& AddChild(std::string childName);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves this object under another parent as its last child.
    void SetParent(Object& newParent);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool pendingDestroy() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        Attach(std::move(owned));
        return c;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        // The exact class first, then any that converts (a final class is only itself; a class
        // that is no component is never the exact one).
        if constexpr (std::is_final_v<T> || !std::is_base_of_v<Component, T>) {
            for (auto& c : components_)
                if (auto* t = CastTo<T>(c.get())) return t;
        } else {
            const std::uint32_t exact = TypeNumberOf<T>();
            for (auto& c : components_)
                if (c->typeNumber() == exact) return static_cast<T*>(c.get());
            for (auto& c : components_)
                if (auto* t = CastTo<T>(c.get())) return t;
        }
        return nullptr;
    }
    // Own object first, then the descendants in order; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = CastTo<T>(c.get())) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    // Own object first, then the ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Counts changes that can move what is drawn (activity, children, order); layout and render
    // compare it instead of walking the tree.
    static std::uint64_t StructureVersion();

  private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> component);
    void ActivationChanged(bool nowActive);
    void Link(std::unique_ptr<Object> child);
    std::unique_ptr<Object> Unlink();
    std::vector<std::unique_ptr<Object>>& siblings();

    Engine* engine_;
    Object* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool kept_ = false;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace zarvo::engine
