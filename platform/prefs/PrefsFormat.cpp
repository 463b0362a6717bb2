/*
 * Converts the preferences map to JSON text and back without losing the kind of a value or any
 * byte of a key or text. Each value becomes a one-member object whose member name is its kind, and
 * keys are split into two sections by whether they are valid UTF-8. Decoding is strict: the first
 * malformed entry rejects the whole document, and parser exceptions are turned into error texts.
 */
#include "platform/prefs/PrefsFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace zarvo::prefs {
namespace {

// Layout:
//   {"version":1,
//    "values":{"Key":{"int":3},"Ratio":{"float":0.5},"Name":{"string":"x"},"Raw":{"bytes":"ff00"}},
//    "byteKeys":{"ff41":{"int":1}}}
// "bytes" is a text value that is not valid UTF-8; "byteKeys" holds keys that are not valid UTF-8,
// written in hex. Non-finite floats are written as "nan", "inf" or "-inf" since JSON has no such
// numbers.
using Json = nlohmann::ordered_json;
constexpr int kVersion = 1;

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), the same rule the JSON
// writer applies, so anything accepted here is written verbatim.
bool IsValidUtf8(std::string_view text) {
    // Read as unsigned, because plain char may be signed and would make bytes from 0x80 up
    // negative in the comparisons.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        int extra = 0;
        // Limits for the second byte, narrowed below for four lead bytes. The raised lower limits
        // for E0 and F0 shut out overlong forms, the lowered upper limits for ED and F4 shut out
        // surrogates and values above U+10FFFF. ED A0 80 would be U+D800 and fails because A0 is
        // above 9F.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c < 0x80) {
            ++p;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            // Stray continuation bytes, C0 and C1 (which could only begin overlong forms) and F5
            // upwards end here.
            return false;
        }
        // The distance includes the lead byte, so a three-byte form (extra = 2) needs at least 3
        // bytes left. This also keeps the reads below inside the text.
        if (end - p <= extra) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (int i = 2; i <= extra; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += extra + 1;
    }
    return true;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        // Without this cast a negative char would index outside the digit table.
        const auto b = static_cast<unsigned char>(ch);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xF]);
    }
    return out;
}

// Takes both letter cases although ToHex writes lower case. An odd length or a foreign character
// gives nullopt, while empty input gives an empty string.
std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int a = nibble(hex[i]), b = nibble(hex[i + 1]);
        if (a < 0 || b < 0) return std::nullopt;
        out.push_back(static_cast<char>(a << 4 | b));
    }
    return out;
}

// The double with the fewest digits that still reads back as `f`, so 0.1f is written as 0.1 rather
// than 0.10000000149011612.
double ReadableDouble(float f) {
    char buf[64];
    // With no precision given, to_chars prints the shortest text that identifies the float. That
    // text is parsed as a double and used only if it narrows back to `f`; otherwise the exact
    // widening below serves.
    const auto printed = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    if (printed.ec == std::errc() && std::from_chars(buf, printed.ptr, d).ec == std::errc() &&
        static_cast<float>(d) == f)
        return d;
    return static_cast<double>(f);
}

// The kind is written next to the value because a bare JSON number would not say whether it was an
// int or a float. DecodeValue expects the same single-member shape.
Json EncodeValue(const PrefValue& value) {
    Json entry = Json::object();
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        entry["int"] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
        if (std::isnan(*f))
            entry["float"] = "nan";
        else if (std::isinf(*f))
            entry["float"] = *f > 0 ? "inf" : "-inf";
        else
            entry["float"] = ReadableDouble(*f);
    } else {
        const auto& text = std::get<std::string>(value);
        if (IsValidUtf8(text))
            entry["string"] = text;
        else
            entry["bytes"] = ToHex(text);
    }
    return entry;
}

std::expected<PrefValue, std::string> DecodeValue(const Json& entry) {
    // Checked before begin() is read, since an empty object has no first member.
    if (!entry.is_object() || entry.size() != 1)
        return std::unexpected("entry is not a one-member object");
    const std::string& tag = entry.begin().key();
    const Json& v = entry.begin().value();
    if (tag == "int") {
        // The parser stores non-negative integers as unsigned and negative ones as signed, hence
        // two branches. 3000000000 fails here as it exceeds 2147483647, -5 is taken by the second
        // branch, and 3.0 fits neither because it is a floating-point number.
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v.get<std::uint64_t>());
        if (v.is_number_integer() && !v.is_number_unsigned()) {
            const auto n = v.get<std::int64_t>();
            if (n >= std::numeric_limits<std::int32_t>::min() &&
                n <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(n);
        }
        return std::unexpected("int entry is not a 32-bit integer");
    }
    if (tag == "float") {
        // Whole numbers are accepted too, so {"float":2} reads as 2.0f.
        if (v.is_number()) return static_cast<float>(v.get<double>());
        if (v == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (v == "inf") return std::numeric_limits<float>::infinity();
        if (v == "-inf") return -std::numeric_limits<float>::infinity();
        return std::unexpected("float entry is not a number");
    }
    if (tag == "string") {
        if (v.is_string()) return v.get<std::string>();
        return std::unexpected("string entry is not text");
    }
    if (tag == "bytes") {
        if (v.is_string())
            if (auto bytes = FromHex(v.get_ref<const std::string&>())) return std::move(*bytes);
        return std::unexpected("bytes entry is not hex");
    }
    return std::unexpected("unknown entry kind '" + tag + "'");
}

// Adds to `into` as it goes and stops at the first bad entry, so after an error the map may be
// partly filled and the caller must discard it.
std::expected<void, std::string> DecodeSection(const Json& section, bool hexKeys, PrefMap& into) {
    if (!section.is_object()) return std::unexpected("section is not an object");
    for (const auto& [name, entry] : section.items()) {
        std::string key = name;
        if (hexKeys) {
            auto bytes = FromHex(name);
            if (!bytes) return std::unexpected("byte key '" + name + "' is not hex");
            key = std::move(*bytes);
        }
        auto value = DecodeValue(entry);
        if (!value) return std::unexpected("key '" + name + "': " + value.error());
        // A later duplicate wins. As byte keys are decoded second, a byte key "61" replaces an "a"
        // from the ordinary section.
        into.insert_or_assign(std::move(key), std::move(*value));
    }
    return {};
}

}  // namespace

std::string EncodePrefs(const PrefMap& values) {
    Json text = Json::object(), bytes = Json::object();
    for (const auto& [key, value] : values) {
        if (IsValidUtf8(key))
            text[key] = EncodeValue(value);
        else
            bytes[ToHex(key)] = EncodeValue(value);
    }
    // ordered_json keeps insertion order, so the version comes first, and the sorted map gives the
    // same text for the same values.
    Json doc = Json::object();
    doc["version"] = kVersion;
    doc["values"] = std::move(text);
    if (!bytes.empty()) doc["byteKeys"] = std::move(bytes);
    // Every string is valid UTF-8 by now; `replace` only guarantees dump() cannot throw.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::expected<PrefMap, std::string> DecodePrefs(std::string_view document) {
    try {
        const Json doc = Json::parse(document);
        if (!doc.is_object()) return std::unexpected("top level is not an object");
        const auto version = doc.find("version");
        // A version written as 1.0 is refused as well, because it is not an integer.
        if (version == doc.end() || !version->is_number_integer() || *version != kVersion)
            return std::unexpected("missing or unsupported version");
        const auto values = doc.find("values");
        if (values == doc.end()) return std::unexpected("no \"values\" section");
        PrefMap out;
        if (auto ok = DecodeSection(*values, false, out); !ok) return std::unexpected(ok.error());
        // Optional, as the encoder writes this section only when some key needs it.
        if (const auto raw = doc.find("byteKeys"); raw != doc.end())
            if (auto ok = DecodeSection(*raw, true, out); !ok) return std::unexpected(ok.error());
        return out;
    } catch (const std::exception& e) {
        return std::unexpected(std::string(e.what()));
    }
}

}  // namespace zarvo::prefs
