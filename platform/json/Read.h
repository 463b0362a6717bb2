// Reads a JSON text straight into a record (see Fields.h), without building a tree first.
//
// Members match fields by JSON name, exactly or else ignoring ASCII letter case; unknown members
// are skipped, absent ones leave the field default-constructed, and of duplicates the last wins.
// Kinds are strict: a string field takes a string or null, bool takes true/false, integers take
// integer tokens that fit, double any number, vectors an array or null, records an object, and
// std::optional is nullopt for an absent or null member. Any other mismatch fails the read.
#pragma once

#include <bitset>
#include <concepts>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/Cursor.h"
#include "platform/json/Error.h"
#include "platform/json/Fields.h"
#include "platform/json/Kinds.h"
#include "platform/json/Names.h"
#include "platform/json/Parse.h"
#include "platform/json/Value.h"

namespace zarvo::json {
namespace detail {

template <class T>
bool ReadInto(Cursor& cursor, T& out);

template <class T, std::size_t... I>
bool ReadFieldAt(Cursor& cursor, T& record, std::size_t index, bool again,
                 std::index_sequence<I...>) {
    bool ok = false;
    const auto read = [&](auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        if (again) field = Field{};  // a duplicate member replaces what the earlier one read
        ok = ReadInto(cursor, field);
        return true;
    };
    ((index == I && read(record.*(std::get<I>(Fields<T>::list).pointer))) || ...);
    return ok;
}

template <Record T>
bool ReadRecord(Cursor& cursor, T& record) {
    if (cursor.Peek() != '{') return cursor.FailKind("an object");
    if (!cursor.Open()) return false;
    constexpr std::span<const std::string_view> names = kFieldNames<T>;
    std::bitset<kFieldCount<T>> seen;
    std::string_view name;
    for (bool first = true;; first = false) {
        const Step step = cursor.NextMember(first, name);
        if (step != Step::Item) return step == Step::End;
        const std::size_t index = MatchName(names, name);
        if (index == names.size()) {
            if (!cursor.SkipValue()) return false;
            continue;
        }
        if (!ReadFieldAt(cursor, record, index, seen[index],
                         std::make_index_sequence<kFieldCount<T>>{})) {
            cursor.AddPathMember(names[index]);
            return false;
        }
        seen[index] = true;
    }
}

template <class T, class A>
bool ReadVector(Cursor& cursor, std::vector<T, A>& out) {
    out.clear();
    if (cursor.Peek() == 'n') return cursor.ReadNull();
    if (cursor.Peek() != '[') return cursor.FailKind("an array");
    if (!cursor.Open()) return false;
    for (bool first = true;; first = false) {
        const Step step = cursor.NextElement(first);
        if (step != Step::Item) return step == Step::End;
        bool ok = false;
        if constexpr (std::same_as<T, bool>) {  // vector<bool> hands out proxies, not bool&
            bool element = false;
            ok = ReadInto(cursor, element);
            out.push_back(element);
        } else {
            ok = ReadInto(cursor, out.emplace_back());
        }
        if (!ok) {
            cursor.AddPathIndex(out.size() - 1);
            return false;
        }
    }
}

template <class T>
bool ReadInto(Cursor& cursor, T& out) {
    if constexpr (std::same_as<T, std::string>) {
        return cursor.ReadText(out);
    } else if constexpr (std::same_as<T, bool>) {
        return cursor.ReadBoolean(out);
    } else if constexpr (std::same_as<T, double>) {
        return cursor.ReadDouble(out);
    } else if constexpr (std::integral<T> && !kIsCharacter<T>) {
        return cursor.ReadInteger(out);
    } else if constexpr (std::same_as<T, Value>) {
        return ParseInto(cursor, out);
    } else if constexpr (kIsOptional<T>) {
        if (cursor.Peek() == 'n') {
            out.reset();
            return cursor.ReadNull();
        }
        return ReadInto(cursor, out.emplace());
    } else if constexpr (kIsVector<T>) {
        return ReadVector(cursor, out);
    } else if constexpr (Record<T>) {
        return ReadRecord(cursor, out);
    } else {
        static_assert(Record<T>,
                      "json::Read: unsupported field type (declare Fields<T> for records)");
        return false;
    }
}

}  // namespace detail

template <class T>
std::expected<T, Error> Read(std::string_view text) {
    detail::Cursor cursor(text);
    T out{};
    if (cursor.SkipBlank() && detail::ReadInto(cursor, out) && cursor.Finish()) return out;
    return std::unexpected(cursor.TakeError());
}

}  // namespace zarvo::json
