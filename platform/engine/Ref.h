// Handles that know whether their target still lives. Objects and components are destroyed at the
// end of a frame; a handle to a destroyed target reads as none, the way the engine's "a destroyed
// object equals null" works, instead of dangling.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace zarvo::engine {

// Base of everything a Ref can point at. Copying a Living gives the copy a life of its own.
class Living {
  public:
    Living() = default;
    Living(const Living&) : token_(std::make_shared<char>(0)) {}
    Living& operator=(const Living&) { return *this; }
    virtual ~Living() = default;

    std::weak_ptr<char> watch() const { return token_; }
    // Never the same for two targets of one run, though one may take a gone one's address.
    std::uint64_t serial() const { return serial_; }

  private:
    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
    std::uint64_t serial_ = NextSerial();
};

template <class T>
class Ref {
    static_assert(std::is_base_of_v<Living, T> || std::is_same_v<Living, T>);

  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) alive_ = static_cast<const Living*>(target)->watch();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* target_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace zarvo::engine
