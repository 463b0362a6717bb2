// Writes a record (see Fields.h), or any field type Read understands, as compact JSON: no blank
// space, members in declared order, nullopt as null.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/Escape.h"
#include "platform/json/Fields.h"
#include "platform/json/Kinds.h"
#include "platform/json/Numbers.h"
#include "platform/json/Value.h"

namespace zarvo::json {
namespace detail {

// Handles the kinds known only at run time; WriteInto below hands over to it for fields of type
// Value.
void WriteValue(std::string& out, const Value& value);

// Puts the quotes round the escaped text, for member names and string values alike.
inline void WriteString(std::string& out, std::string_view text) {
    out += '"';
    AppendEscaped(out, text);
    out += '"';
}

// Chooses one branch at compile time from the static type, and calls itself for the content of
// optionals, vectors and records. The order of the tests matters: bool also satisfies
// std::integral, so it has to be caught before the integer branch.
template <class T>
void WriteInto(std::string& out, const T& value) {
    if constexpr (std::same_as<T, std::string>) {
        WriteString(out, value);
    } else if constexpr (std::same_as<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::same_as<T, double>) {
        AppendDouble(out, value);
    } else if constexpr (std::integral<T> && !kIsCharacter<T>) {
        AppendInteger(out, value);
    } else if constexpr (std::same_as<T, Value>) {
        WriteValue(out, value);
    } else if constexpr (kIsOptional<T>) {
        if (value.has_value()) {
            WriteInto(out, *value);
        } else {
            out += "null";
        }
    } else if constexpr (kIsVector<T>) {
        out += '[';
        bool first = true;
        for (const typename T::value_type& element : value) {  // also unpacks vector<bool>
            if (!first) out += ',';
            first = false;
            WriteInto(out, element);
        }
        out += ']';
    } else {
        // Stops the build for a type that matched no branch above and has no Fields declaration.
        static_assert(Record<T>,
                      "json::Write: unsupported field type (declare Fields<T> for records)");
        out += '{';
        bool first = true;
        // Captures `first` by reference, so the comma state carries over from one member to the
        // next.
        const auto write_member = [&](const auto& member) {
            if (!first) out += ',';
            first = false;
            WriteString(out, member.name);
            out += ':';
            WriteInto(out, value.*(member.pointer));
        };
        // The comma fold runs left to right, which gives the declared order: fields a = 1 and b =
        // 2 become {"a":1,"b":2}.
        std::apply([&](const auto&... members) { (write_member(members), ...); }, Fields<T>::list);
        out += '}';
    }
}

}  // namespace detail

// Starts from an empty string that all nested calls append to.
template <class T>
std::string Write(const T& record) {
    std::string out;
    detail::WriteInto(out, record);
    return out;
}

}  // namespace zarvo::json
