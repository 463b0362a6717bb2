// Looking components up by type without the runtime's cast search. A dynamic_cast walks the class
// chain and compares type names with strcmp at every step, and the screen's per-frame look-ups
// (GetComponent and friends) made that a good part of every frame. Each concrete component class
// gets a small number the first time it is asked for; what a class converts to is then found once
// per (class, target) pair and kept in a table indexed by that number.
#pragma once

#include <climits>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/engine/ThreadTable.h"

namespace zarvo::engine {

class Component;

// The number of a class, the same on every thread for the whole run; numbers start at 1.
std::uint32_t TypeNumber(const std::type_info& type);

template <class T>
std::uint32_t TypeNumberOf() {
    static const std::uint32_t number = TypeNumber(typeid(T));
    return number;
}

namespace detail {

inline constexpr std::int32_t kUnknownCast = INT32_MIN;
inline constexpr std::int32_t kNoCast = INT32_MIN + 1;

// Per target class, per thread (no lock on the look-up road): the offset from the Component
// part to the T part of each concrete class, or kNoCast.
template <class T>
std::int32_t& CastEntry(std::uint32_t number) {
    auto& table = ThreadTable<T, std::vector<std::int32_t>>();
    if (number >= table.size()) table.resize(number + 16, kUnknownCast);
    return table[number];
}

}  // namespace detail

// What dynamic_cast<T*>(component) gives, from the table once the pair is known.
template <class T>
T* CastTo(Component* component);

template <class T>
const T* CastTo(const Component* component) {
    return CastTo<T>(const_cast<Component*>(component));
}

}  // namespace zarvo::engine
