#include "platform/text/Base64.h"

extern "C" {
#include <libavutil/base64.h>
}

#include <array>

namespace zarvo::text {
namespace {

// The library counts in int.
constexpr std::size_t kLargest = 1u << 30;

// The value of each alphabet character; -1 for every other byte.
constexpr auto kValues = [] {
    std::array<signed char, 256> t{};
    t.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return t;
}();

int ValueOf(char c) {
    return kValues[static_cast<unsigned char>(c)];
}

// What the decoder cannot tell: the length, where the padding stands and the bits it leaves.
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
    if (bytes.empty() || bytes.size() > kLargest) return {};
    const int in = static_cast<int>(bytes.size());
    std::string out(AV_BASE64_SIZE(in), '\0');  // with room for the library's terminator
    if (!av_base64_encode(out.data(), static_cast<int>(out.size()), bytes.data(), in)) return {};
    out.pop_back();
    return out;
}

std::expected<std::vector<std::uint8_t>, std::string> Base64Decode(std::string_view text) {
    std::size_t body = 0;
    if (std::string error = CheckShape(text, body); !error.empty()) return std::unexpected(error);
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    if (text.empty()) return bytes;
    if (text.size() > kLargest) return std::unexpected("Base64 text is too long");
    const std::string terminated(text);  // the library reads up to a terminator
    const int length =
        av_base64_decode(bytes.data(), terminated.c_str(), static_cast<int>(bytes.size()));
    // The decoder stops quietly at the first character outside the alphabet (a "=" inside the
    // text among them): then fewer bytes come out than the text's length promises.
    if (length < 0 || static_cast<std::size_t>(length) != body * 6 / 8) {
        for (std::size_t i = 0; i < body; ++i)
            if (ValueOf(text[i]) < 0)
                return std::unexpected("Base64 text has a character outside the alphabet at " +
                                       std::to_string(i));
        return std::unexpected("Base64 text could not be decoded");
    }
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

}  // namespace zarvo::text
