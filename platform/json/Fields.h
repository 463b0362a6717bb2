// How a record struct names its JSON members. A record declares them once, next to the struct:
//
//   struct Message { std::string role; std::string content; };
//   template <> struct zarvo::json::Fields<Message> {
//       static constexpr auto list =
//           std::make_tuple(zarvo::json::member("role", &Message::role),
//                           zarvo::json::member("content", &Message::content));
//   };
//
// Field types Read and Write understand: std::string, bool, double, signed and unsigned integers,
// std::vector<T>, std::optional<T>, json::Value (any JSON, kept as a tree) and other records.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace zarvo::json {

// Specialise for each record; the primary template is empty so that `Record` can test for it.
template <class T>
struct Fields {};

template <class Class, class Field>
struct MemberBinding {
    std::string_view name;  // the JSON member name
    Field Class::*pointer;
};

template <class Class, class Field>
constexpr MemberBinding<Class, Field> member(std::string_view name, Field Class::*pointer) {
    return {name, pointer};
}

template <class T>
concept Record = requires {
    Fields<T>::list;
};

namespace detail {

template <Record T>
inline constexpr std::size_t kFieldCount =
    std::tuple_size_v<std::remove_cvref_t<decltype(Fields<T>::list)>>;

template <Record T>
inline constexpr auto kFieldNames = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<std::string_view, sizeof...(I)>{std::get<I>(Fields<T>::list).name...};
}
(std::make_index_sequence<kFieldCount<T>>{});

}  // namespace detail
}  // namespace zarvo::json
