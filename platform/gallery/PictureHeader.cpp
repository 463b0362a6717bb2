#include "platform/gallery/PictureHeader.h"

#include <cstring>
#include <string_view>

namespace zarvo::gallery {
namespace {

bool StartsWith(std::span<const std::uint8_t> head, std::string_view magic) {
    return head.size() >= magic.size() && std::memcmp(head.data(), magic.data(), magic.size()) == 0;
}

std::uint32_t LittleEndian32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

bool IsPictureHeader(std::span<const std::uint8_t> head) {
    if (StartsWith(head, "\x89PNG\r\n\x1a\n")) return true;
    if (StartsWith(head, "\xff\xd8\xff")) return true;
    if (StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a")) return true;
    // "BM" alone starts plenty of text; the size of the info header that follows is one of a few.
    if (StartsWith(head, "BM") && head.size() >= 18) {
        const std::uint32_t info = LittleEndian32(head.data() + 14);
        for (std::uint32_t known : {12u, 40u, 52u, 56u, 64u, 108u, 124u})
            if (info == known) return true;
    }
    return false;
}

}  // namespace zarvo::gallery
