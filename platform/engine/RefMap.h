// Maps the objects and components of a template to those of its copy, so that references that
// point inside the template point inside the copy; references outside stay as they are.
#pragma once

#include <unordered_map>

#include "platform/engine/Ref.h"

namespace zarvo::engine {

class RefMap {
  public:
    void Add(const Living* from, Living* to) { map_[from] = to; }

    Living* Find(const Living* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }

    template <class T>
    void operator()(Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return;
        if (Living* mapped = Find(static_cast<const Living*>(target)))
            ref = Ref<T>(dynamic_cast<T*>(mapped));
    }

  private:
    std::unordered_map<const Living*, Living*> map_;
};

}  // namespace zarvo::engine
