// Fuzz builds only: clang 14 cannot compile libstdc++ 12's <expected> (it lacks conditionally
// trivial destructors), so tools/fuzz force-includes this small stand-in. It covers the part
// of std::expected our code uses; a failed access traps, which the fuzzer reports as a crash.
#pragma once

#include <version>

#if !defined(__cpp_lib_expected)

#include <memory>
#include <type_traits>
#include <utility>

namespace std {

// Wraps an error so that expected can tell it from a value even when T and E are the same type.
template <class E>
class unexpected {
  public:
    // Without the constraint, copying a non-const unexpected would pick this template over the
    // copy constructor and try to build E from the whole wrapper.
    template <class Err = E>
    requires(!is_same_v<remove_cvref_t<Err>, unexpected>) constexpr explicit unexpected(Err&& error)
        : error_(std::forward<Err>(error)) {}
    constexpr const E& error() const& noexcept { return error_; }
    constexpr E& error() & noexcept { return error_; }
    constexpr E&& error() && noexcept { return std::move(error_); }

  private:
    E error_;
};

// Taking E by value makes a string literal deduce const char*; the converting constructors of
// expected then turn that into its own error type, such as std::string.
template <class E>
unexpected(E) -> unexpected<E>;

// Exactly one of value_ and error_ is alive between calls, and has_value_ says which; a
// constructor or assignment that sets the flag must also build the matching member.
template <class T, class E>
class expected {
  public:
    using value_type = T;
    using error_type = E;

    expected() : has_value_(true) { std::construct_at(&value_); }
    // Implicit, so a function can return a plain T. Excluding expected itself leaves copies and
    // moves to the constructors below.
    template <class U = T>
    requires(!is_same_v<remove_cvref_t<U>, expected> && is_constructible_v<T, U&&>)
        expected(U&& value)
        : has_value_(true) {
        std::construct_at(&value_, std::forward<U>(value));
    }
    template <class G>
    expected(const unexpected<G>& error) : has_value_(false) {
        std::construct_at(&error_, error.error());
    }
    template <class G>
    expected(unexpected<G>&& error) : has_value_(false) {
        std::construct_at(&error_, std::move(error).error());
    }
    expected(const expected& other) : has_value_(other.has_value_) {
        if (has_value_)
            std::construct_at(&value_, other.value_);
        else
            std::construct_at(&error_, other.error_);
    }
    // The source keeps its flag and a moved-from member, which its own destructor still destroys.
    expected(expected&& other) noexcept : has_value_(other.has_value_) {
        if (has_value_)
            std::construct_at(&value_, std::move(other.value_));
        else
            std::construct_at(&error_, std::move(other.error_));
    }
    // The by-value parameter finishes any copy before Destroy runs, so a copy that throws leaves
    // this object unchanged and self-assignment works. A move that throws in here ends the
    // program, because of noexcept.
    expected& operator=(expected other) noexcept {
        Destroy();
        has_value_ = other.has_value_;
        if (has_value_)
            std::construct_at(&value_, std::move(other.value_));
        else
            std::construct_at(&error_, std::move(other.error_));
        return *this;
    }
    ~expected() { Destroy(); }

    bool has_value() const noexcept { return has_value_; }
    explicit operator bool() const noexcept { return has_value_; }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    // Traps on an error, where the standard value() throws bad_expected_access, so a catch block
    // never sees the failure.
    T& value() { return Value(); }
    const T& value() const { return Value(); }
    E& error() {
        if (has_value_) __builtin_trap();
        return error_;
    }
    const E& error() const {
        if (has_value_) __builtin_trap();
        return error_;
    }

  private:
    T& Value() {
        if (!has_value_) __builtin_trap();
        return value_;
    }
    const T& Value() const {
        if (!has_value_) __builtin_trap();
        return value_;
    }
    // Leaves has_value_ as it was and no member alive: the caller must build a new member at once
    // or be the destructor.
    void Destroy() {
        if (has_value_)
            std::destroy_at(&value_);
        else
            std::destroy_at(&error_);
    }

    // A union neither builds nor destroys its members by itself, hence the explicit construct_at
    // and destroy_at calls.
    union {
        T value_;
        E error_;
    };
    bool has_value_;
};

// The form without a value: success or an error.
template <class E>
class expected<void, E> {
  public:
    using value_type = void;
    using error_type = E;

    expected() = default;
    template <class G>
    expected(const unexpected<G>& error) : error_(error.error()), has_value_(false) {}
    template <class G>
    expected(unexpected<G>&& error) : error_(std::move(error).error()), has_value_(false) {}

    bool has_value() const noexcept { return has_value_; }
    explicit operator bool() const noexcept { return has_value_; }
    void operator*() const {
        if (!has_value_) __builtin_trap();
    }
    void value() const {
        if (!has_value_) __builtin_trap();
    }
    E& error() {
        if (has_value_) __builtin_trap();
        return error_;
    }
    const E& error() const {
        if (has_value_) __builtin_trap();
        return error_;
    }

  private:
    // Alive on success too, merely default-constructed, so E needs a default constructor here; in
    // return the compiler's own copy, move and destructor suffice.
    E error_{};
    bool has_value_ = true;
};

}  // namespace std

#endif
