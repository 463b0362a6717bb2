// Reads a JSON text into a Value tree, by the same syntax rules as Read.
#pragma once

#include <expected>
#include <string_view>

#include "platform/json/Error.h"
#include "platform/json/Value.h"

namespace zarvo::json {

// Objects keep their members in document order; of duplicate members the last value wins, kept
// at the place of the first. Integers that fit 64 bits stay exact, other numbers become doubles.
std::expected<Value, Error> Parse(std::string_view text);

namespace detail {
class Cursor;
// Reads the value at the cursor into `out` (also used for record fields of type Value).
bool ParseInto(Cursor& cursor, Value& out);
}  // namespace detail

}  // namespace zarvo::json
