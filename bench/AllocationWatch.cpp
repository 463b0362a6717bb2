/*
 * Replaces the global operator new and delete with a malloc wrapper that counts allocations per
 * thread and keeps the addresses of blocks of one watched size in a fixed table. Allocating such a
 * block fills a slot and raises the live and peak counts; freeing it empties the slot and lowers
 * the live count. The bookkeeping must not allocate through operator new, or it would re-enter
 * itself.
 */
#include "bench/AllocationWatch.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace zarvo::bench {
namespace {

// A handful of slots is enough: only a few blocks of the watched size are ever alive.
constexpr std::size_t kSlots = 64;
std::array<std::atomic<void*>, kSlots> g_blocks{};
std::atomic<std::size_t> g_watched{0};
std::atomic<long> g_live{0};
std::atomic<long> g_peak{0};
thread_local long t_allocations = 0;

// Claims the first empty slot by compare-exchange, so two threads cannot take the same one. With
// all 64 taken the block goes uncounted.
void Track(void* p) {
    for (auto& slot : g_blocks) {
        void* empty = nullptr;
        if (slot.compare_exchange_strong(empty, p)) {
            const long live = g_live.fetch_add(1) + 1;
            long peak = g_peak.load();
            while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
            }
            return;
        }
    }
}

void Untrack(void* p) {
    if (g_live.load(std::memory_order_relaxed) == 0) return;
    for (auto& slot : g_blocks) {
        void* expected = p;
        if (slot.compare_exchange_strong(expected, nullptr)) {
            g_live.fetch_sub(1);
            return;
        }
    }
}

void* Allocate(std::size_t bytes) {
    // malloc(0) may return null, which would read as out of memory here.
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) throw std::bad_alloc();
    ++t_allocations;
    if (bytes == g_watched.load(std::memory_order_relaxed)) Track(p);
    return p;
}

void Free(void* p) noexcept {
    if (!p) return;
    Untrack(p);
    std::free(p);
}

}  // namespace

// Blocks alive from an earlier watch lose their slots, so freeing them later leaves the new counts
// alone. The size is stored last, once the counters are cleared.
void WatchBlocks(std::size_t bytes) {
    g_watched.store(0);
    for (auto& slot : g_blocks) slot.store(nullptr);
    g_live.store(0);
    g_peak.store(0);
    g_watched.store(bytes);
}

long LiveBlocks() {
    return g_live.load();
}
long PeakLiveBlocks() {
    return g_peak.load();
}
long AllocationsOnThisThread() {
    return t_allocations;
}

}  // namespace zarvo::bench

// The replaceable forms the others (nothrow, sized, array) fall back on in libstdc++.
void* operator new(std::size_t bytes) {
    return zarvo::bench::Allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return zarvo::bench::Allocate(bytes);
}
void operator delete(void* p) noexcept {
    zarvo::bench::Free(p);
}
void operator delete[](void* p) noexcept {
    zarvo::bench::Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    zarvo::bench::Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    zarvo::bench::Free(p);
}
