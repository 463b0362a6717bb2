// The on-disk form of the preferences: a JSON document that stays readable and keeps every byte of
// keys and texts, including ones that are not valid UTF-8.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace zarvo::prefs {

// A key holds exactly one kind of value.
using PrefValue = std::variant<std::int32_t, float, std::string>;
using PrefMap = std::map<std::string, PrefValue>;

// Never fails: bytes that are not valid UTF-8 are stored in hex instead of as JSON text.
std::string EncodePrefs(const PrefMap& values);

// The error says why the document was rejected (bad JSON, unknown version, malformed entry).
std::expected<PrefMap, std::string> DecodePrefs(std::string_view document);

}  // namespace zarvo::prefs
