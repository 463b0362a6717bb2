#include "platform/text/Base64.h"

#include <array>

namespace zarvo::text {
namespace {

constexpr const char* kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of each alphabet character; -1 for every other byte.
constexpr auto kValues = [] {
    std::array<signed char, 256> t{};
    t.fill(-1);
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return t;
}();

int ValueOf(char c) {
    return kValues[static_cast<unsigned char>(c)];
}

// The length, where the padding stands and the bits it leaves; `body` is the text before the
// padding.
std::string CheckShape(std::string_view text, std::size_t& body) {
    if (text.size() % 4 != 0) return "Base64 text is not a whole number of four-character groups";
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    body = text.size() - padding;
    if (padding > 0) {
        const int last = ValueOf(text[body - 1]);
        if (last < 0 || (padding == 1 && (last & 0x3)) || (padding == 2 && (last & 0xF)))
            return "Base64 text has stray bits before its padding";
    }
    return {};
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const std::uint8_t* in = bytes.data();
    char* to = out.data();
    std::size_t left = bytes.size();
    for (; left >= 3; left -= 3, in += 3, to += 4) {
        const std::uint32_t group = (std::uint32_t{in[0]} << 16) | (in[1] << 8) | in[2];
        to[0] = kAlphabet[group >> 18];
        to[1] = kAlphabet[(group >> 12) & 63];
        to[2] = kAlphabet[(group >> 6) & 63];
        to[3] = kAlphabet[group & 63];
    }
    if (left > 0) {  // one or two bytes: the rest of the group stays "="
        const std::uint32_t group = (std::uint32_t{in[0]} << 16) | (left == 2 ? in[1] << 8 : 0);
        to[0] = kAlphabet[group >> 18];
        to[1] = kAlphabet[(group >> 12) & 63];
        if (left == 2) to[2] = kAlphabet[(group >> 6) & 63];
    }
    return out;
}

std::expected<std::vector<std::uint8_t>, std::string> Base64Decode(std::string_view text) {
    std::size_t body = 0;
    if (std::string error = CheckShape(text, body); !error.empty()) return std::unexpected(error);
    std::vector<std::uint8_t> bytes(body * 6 / 8);
    const char* from = text.data();
    std::uint8_t* to = bytes.data();
    // Whole groups first; any character outside the alphabet makes a value negative, and so the
    // OR of the four.
    std::size_t i = 0;
    for (; i + 4 <= body; i += 4, from += 4, to += 3) {
        const int a = ValueOf(from[0]), b = ValueOf(from[1]), c = ValueOf(from[2]),
                  d = ValueOf(from[3]);
        if ((a | b | c | d) < 0) break;
        const std::uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
        to[0] = static_cast<std::uint8_t>(group >> 16);
        to[1] = static_cast<std::uint8_t>(group >> 8);
        to[2] = static_cast<std::uint8_t>(group);
    }
    for (std::size_t k = i; k < body; ++k)
        if (ValueOf(text[k]) < 0)
            return std::unexpected("Base64 text has a character outside the alphabet at " +
                                   std::to_string(k));
    if (i < body) {  // the last group, two or three characters before its padding
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k)
            group = (group << 6) | static_cast<std::uint32_t>(i + k < body ? ValueOf(from[k]) : 0);
        to[0] = static_cast<std::uint8_t>(group >> 16);
        if (body - i == 3) to[1] = static_cast<std::uint8_t>(group >> 8);
    }
    return bytes;
}

}  // namespace zarvo::text
