// A control's event (click, value changed). Persistent listeners come from the screen definition,
// are copied with their object and follow the copy (their target is remapped); listeners added at
// run time belong to this instance only, as in the engine.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefMap.h"

namespace zarvo::engine {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : persistent_(other.persistent_) {}
    Event& operator=(const Event& other) {
        persistent_ = other.persistent_;
        runtime_.clear();
        return *this;
    }

    // A listener with no target of its own.
    void AddPersistent(Listener fn) {
        persistent_.push_back({Ref<Living>(), [fn](Living*, Args... a) { fn(a...); }, false});
    }
    // A listener called with `target`, which is remapped when the owner is copied.
    template <class T>
    void AddPersistent(T* target, std::function<void(T*, Args...)> fn) {
        persistent_.push_back({Ref<Living>(static_cast<Living*>(target)),
                               [fn](Living* t, Args... a) { fn(static_cast<T*>(t), a...); }, true});
    }
    int PersistentCount() const { return static_cast<int>(persistent_.size()); }

    int AddListener(Listener fn) {
        runtime_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(runtime_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { runtime_.clear(); }
    int ListenerCount() const { return static_cast<int>(runtime_.size()); }

    void Invoke(Args... args) {
        // Copies, so a listener may add or remove listeners while the event runs.
        auto persistent = persistent_;
        auto runtime = runtime_;
        for (auto& p : persistent) {
            Living* target = p.target.get();
            if (p.hasTarget && !target) continue;
            p.fn(target, args...);
        }
        for (auto& r : runtime) r.second(args...);
    }

    void Remap(const RefMap& map) {
        for (auto& p : persistent_) map(p.target);
    }

  private:
    struct Persistent {
        Ref<Living> target;
        std::function<void(Living*, Args...)> fn;
        bool hasTarget;
    };
    std::vector<Persistent> persistent_;
    std::vector<std::pair<int, Listener>> runtime_;
    int lastId_ = 0;
};

}  // namespace zarvo::engine
