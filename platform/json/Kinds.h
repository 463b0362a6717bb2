// Which field types the reader and the writer treat as lists, optionals and (rejected) characters.
#pragma once

#include <concepts>
#include <optional>
#include <vector>

namespace zarvo::json::detail {

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// Characters are not numbers here: a char field is more likely a mistake than a tiny integer.
template <class T>
inline constexpr bool kIsCharacter =
    std::same_as<T, char> || std::same_as<T, signed char> || std::same_as<T, unsigned char> ||
    std::same_as<T, wchar_t> || std::same_as<T, char8_t> || std::same_as<T, char16_t> ||
    std::same_as<T, char32_t>;

}  // namespace zarvo::json::detail
