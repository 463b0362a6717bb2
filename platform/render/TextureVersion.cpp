#include "platform/render/TextureVersion.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace zarvo::render {
namespace {

struct Mark {
    std::weak_ptr<image::Picture> picture;
    std::uint64_t version = 0;
};

struct Marks {
    std::unordered_map<const image::Picture*, Mark> byPicture;
    std::uint64_t last = 0;
    std::size_t sweepAt = 64;
};

Marks& marks() {
    static Marks m;
    return m;
}

}  // namespace

void MarkTextureChanged(const image::PictureRef& picture) {
    if (!picture) return;
    Marks& m = marks();
    m.byPicture[picture.get()] = {picture, ++m.last};
    if (m.byPicture.size() >= m.sweepAt) {
        std::erase_if(m.byPicture, [](const auto& kv) { return kv.second.picture.expired(); });
        m.sweepAt = std::max<std::size_t>(64, m.byPicture.size() * 2);
    }
}

std::uint64_t TextureVersion(const image::Picture& picture) {
    const Marks& m = marks();
    const auto it = m.byPicture.find(&picture);
    // A mark left by a picture that is gone is not this one's, though it had the same address.
    if (it == m.byPicture.end() || it->second.picture.expired()) return 0;
    return it->second.version;
}

}  // namespace zarvo::render
