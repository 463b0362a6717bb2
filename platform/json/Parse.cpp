/*
 * Builds a Value tree by recursive descent. ParseInto picks the kind from the next character and
 * calls itself for members and elements, with one Cursor passed through every level. A false
 * return goes straight up to Parse, which then takes the error from that cursor. Objects are first
 * collected with their duplicates, which are merged once the object ends.
 */
#include "platform/json/Parse.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "platform/json/Cursor.h"
#include "platform/json/Numbers.h"

namespace zarvo::json {
namespace detail {
namespace {

// Last value wins, at the position of the first occurrence.
void MergeDuplicates(Value::Object& members) {
    const std::size_t n = members.size();
    if (n < 2) return;
    // At most 28 name comparisons for 8 members, and no allocation when the names differ.
    if (n <= 8) {  // the usual small object: look for a duplicate before sorting anything
        bool any = false;
        for (std::size_t i = 1; i < n && !any; ++i) {
            for (std::size_t j = 0; j < i && !any; ++j) any = members[i].name == members[j].name;
        }
        if (!any) return;
    }
    // Sorts indices, not members, so document order survives. The sort must be stable: within a
    // run of equal names, the first index is then the earliest occurrence and the last index the
    // latest.
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return members[a].name < members[b].name;
    });
    std::vector<bool> dropped(n, false);
    bool any = false;
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && members[order[j]].name == members[order[i]].name) ++j;
        if (j - i > 1) {
            // For a:1, b:2, a:3 the order is 0, 2, 1. The run 0, 2 moves 3 into member 0 and drops
            // member 2, leaving a:3, b:2.
            members[order[i]].value = std::move(members[order[j - 1]].value);
            for (std::size_t k = i + 1; k < j; ++k) dropped[order[k]] = true;
            any = true;
        }
        i = j;
    }
    if (!any) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (dropped[i]) continue;
        // The test avoids moving a member onto itself while nothing has been dropped yet.
        if (kept != i) members[kept] = std::move(members[i]);
        ++kept;
    }
    members.resize(kept);
}

bool ParseNumber(Cursor& cursor, Value& out) {
    std::string_view token;
    bool integral = false;
    if (!cursor.ReadNumberToken(token, integral)) return false;
    // An integer token too large for 64 bits, such as 9223372036854775808, fails from_chars and
    // falls through to the double below.
    if (integral) {
        std::int64_t integer = 0;
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), integer);
        if (ec == std::errc{}) {
            out = Value(integer);
            return true;
        }
    }
    out = Value(ToDouble(token));
    return true;
}

}  // namespace

bool ParseInto(Cursor& cursor, Value& out) {
    switch (cursor.Peek()) {
        case '{': {
            if (!cursor.Open()) return false;
            Value::Object members;
            std::string_view name;
            for (bool first = true;; first = false) {
                const Step step = cursor.NextMember(first, name);
                if (step == Step::Failed) return false;
                if (step == Step::End) break;
                members.push_back(Member{std::string(name), Value()});
                // The nested call fills containers of its own, so this reference into `members`
                // stays valid until the next push_back.
                if (!ParseInto(cursor, members.back().value)) return false;
            }
            MergeDuplicates(members);
            out = Value(std::move(members));
            return true;
        }
        case '[': {
            if (!cursor.Open()) return false;
            Value::Array elements;
            for (bool first = true;; first = false) {
                const Step step = cursor.NextElement(first);
                if (step == Step::Failed) return false;
                if (step == Step::End) break;
                if (!ParseInto(cursor, elements.emplace_back())) return false;
            }
            out = Value(std::move(elements));
            return true;
        }
        case '"':
        case '\'': {
            std::string text;
            if (!cursor.ReadString(text)) return false;
            out = Value(std::move(text));
            return true;
        }
        case 't':
        case 'f': {
            bool flag = false;
            if (!cursor.ReadBoolean(flag)) return false;
            out = Value(flag);
            return true;
        }
        case 'n':
            out = Value();
            return cursor.ReadNull();
        default:
            break;
    }
    const char c = cursor.Peek();
    if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(cursor, out);
    return cursor.FailKind("a value");
}

}  // namespace detail

std::expected<Value, Error> Parse(std::string_view text) {
    detail::Cursor cursor(text);
    Value value;
    // Blank space has to go first, because ParseInto chooses by the very next character. The first
    // step that fails stops the chain.
    if (cursor.SkipBlank() && detail::ParseInto(cursor, value) && cursor.Finish()) return value;
    return std::unexpected(cursor.TakeError());
}

}  // namespace zarvo::json
