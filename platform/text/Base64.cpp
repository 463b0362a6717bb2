#include "platform/text/Base64.h"

#include <glib.h>

#include <memory>

namespace zarvo::text {
namespace {

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

struct GFree {
    void operator()(void* p) const { g_free(p); }
};

// GLib's decoder skips characters outside the alphabet without a word, so the text is checked
// here first.
std::string Check(std::string_view text) {
    if (text.size() % 4 != 0) return "Base64 text is not a whole number of four-character groups";
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    const std::size_t body = text.size() - padding;
    for (std::size_t i = 0; i < body; ++i)
        if (ValueOf(text[i]) < 0)
            return "Base64 text has a character outside the alphabet at " + std::to_string(i);
    if (padding > 0) {
        // The bits the padding leaves over must be zero.
        const int last = ValueOf(text[body - 1]);
        if ((padding == 1 && (last & 0x3)) || (padding == 2 && (last & 0xF)))
            return "Base64 text has stray bits before its padding";
    }
    return {};
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    std::unique_ptr<gchar, GFree> out(g_base64_encode(bytes.data(), bytes.size()));
    return out ? std::string(out.get()) : std::string();
}

std::expected<std::vector<std::uint8_t>, std::string> Base64Decode(std::string_view text) {
    if (std::string error = Check(text); !error.empty()) return std::unexpected(error);
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    if (text.empty()) return bytes;
    gint state = 0;
    guint save = 0;
    const gsize length =
        g_base64_decode_step(text.data(), text.size(), bytes.data(), &state, &save);
    bytes.resize(length);
    return bytes;
}

}  // namespace zarvo::text
