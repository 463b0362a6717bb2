// A widget's public property: it reads like the plain value, an assignment that changes it counts
// a change (and runs Effect::Changed), and assigning an equal value does nothing, so repaint and
// layout can tell real changes from routine writes. A part of a value cannot be written in place
// (`color.r = 1` does not compile, as with the engine's value-type properties): assign a whole
// value, or use Edit.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace zarvo::ui {

// Counts the change and nothing more.
struct NoEffect {
    template <class T>
    static T Adjust(T value) {
        return value;
    }
    static void Changed() {}
};

// Keeps a float in 0..1 (a NaN reads as 0).
struct UnitRange {
    static float Adjust(float v) { return v > 0 ? (v < 1 ? v : 1.f) : 0.f; }
    static void Changed() {}
};

template <class T, class Effect = NoEffect>
class Tracked {
  public:
    Tracked() = default;
    Tracked(T value) : value_(Effect::Adjust(std::move(value))) {}
    Tracked(const Tracked&) = default;
    Tracked& operator=(const Tracked& other) {
        Set(other.value_);
        return *this;
    }
    Tracked& operator=(const T& value) {
        Set(value);
        return *this;
    }

    // True when the stored value changed.
    bool Set(T value) {
        value = Effect::Adjust(std::move(value));
        if (value_ == value) return false;
        value_ = std::move(value);
        ++version_;
        Effect::Changed();
        return true;
    }
    // Changes a copy, then stores it: `padding.Edit([](Padding& p) { p.left = 8; })`.
    template <class F>
    bool Edit(F&& edit) {
        T copy = value_;
        std::forward<F>(edit)(copy);
        return Set(std::move(copy));
    }

    const T& get() const { return value_; }
    operator const T&() const { return value_; }
    const T* operator->() const { return &value_; }
    // How many real changes the value has had.
    std::uint64_t version() const { return version_; }

    friend bool operator==(const Tracked& a, const Tracked& b) { return a.value_ == b.value_; }
    template <class U>
    requires(!std::is_base_of_v<Tracked, U>) && requires(const T& t, const U& u) {
        { t == u } -> std::convertible_to<bool>;
    }
    friend bool operator==(const Tracked& a, const U& b) { return a.value_ == b; }

  private:
    T value_{};
    std::uint64_t version_ = 0;
};

// The summed change counts of a widget's tracked properties.
template <class... Fields>
std::uint64_t Versions(const Fields&... fields) {
    return (std::uint64_t{0} + ... + fields.version());
}

}  // namespace zarvo::ui
