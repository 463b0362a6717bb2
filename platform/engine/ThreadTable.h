// Per-thread tables that cost their thread no exit registration of their own. C++ registers the
// destructor of a thread_local the first time each thread touches it, under the dynamic loader's
// lock, and a library loading on another thread holds that lock for its whole load (tens of
// milliseconds for curl and its TLS libraries): a frame that touched a new table then waited for
// the load. Here a thread registers once, as it makes its first table, and each table is a plain
// pointer to storage the thread frees as it ends.
#pragma once

#include <memory>
#include <vector>

namespace zarvo::engine {

namespace detail {

// The tables one thread made, freed as the thread ends.
class ThreadTables {
  public:
    static ThreadTables& Mine();
    ~ThreadTables();

    template <class V>
    V* Make() {
        auto owned = std::make_unique<V>();
        V* table = owned.get();
        tables_.push_back({table, [](void* p) { delete static_cast<V*>(p); }});
        owned.release();
        return table;
    }

  private:
    struct Owned {
        void* table;
        void (*free)(void*);
    };
    std::vector<Owned> tables_;
};

}  // namespace detail

// This thread's table of type V for the caller's `Tag` (one table per thread and tag), made
// empty at the thread's first call.
template <class Tag, class V>
V& ThreadTable() {
    thread_local V* table = nullptr;  // trivial: nothing registered for it
    if (!table) table = detail::ThreadTables::Mine().Make<V>();
    return *table;
}

}  // namespace zarvo::engine
