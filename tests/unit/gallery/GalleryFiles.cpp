/*
 * Makes the picture files the gallery tests load and runs the engine while they wait. PatternPixel
 * is the single source of pattern values: PatternPng writes them out and the tests compare decoded
 * pixels against the same function. Both picture makers encode through Png into memory, so a test
 * can cut the bytes short before Write puts them in the scratch folder.
 */
#include "tests/unit/gallery/GalleryFiles.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/StbImageWrite.h"

namespace zarvo::gallery::test {
namespace {

// Appends rather than assigns, so the result is whole however many pieces stb hands over.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

Bytes Png(int w, int h, int channels, const Bytes& px) {
    Bytes out;
    stbi_write_png_to_func(Append, &out, w, h, channels, px.data(), w * channels);
    return out;
}

}  // namespace

// The casts wrap at 256, so x = 100 gives a red of 300 - 256 = 44. Red sits in the top byte and
// alpha in the lowest.
std::uint32_t PatternPixel(int x, int y) {
    const auto r = static_cast<std::uint8_t>(x * 3), g = static_cast<std::uint8_t>(y * 5),
               b = static_cast<std::uint8_t>(x + y), a = static_cast<std::uint8_t>(255 - x);
    return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
}

Bytes PatternPng(int w, int h) {
    Bytes px;
    // Shifting by 24, 16, 8 and 0 puts out R, G, B, A in that order whatever the byte order of the
    // machine.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int shift = 24; shift >= 0; shift -= 8)
                px.push_back(static_cast<std::uint8_t>(PatternPixel(x, y) >> shift));
    return Png(w, h, 4, px);
}

Bytes FlatPng(int w, int h) {
    Bytes px(std::size_t{3} * w * h, 0x60);
    return Png(w, h, 3, px);
}

GalleryFiles::GalleryFiles() = default;
GalleryFiles::~GalleryFiles() = default;

std::string GalleryFiles::Write(const std::string& name, const Bytes& bytes) {
    const std::string path = PathOf(name);
    // The stream is a temporary: it closes at the end of this statement, so the bytes are flushed
    // before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string GalleryFiles::Write(const std::string& name, const std::string& text) {
    return Write(name, Bytes(text.begin(), text.end()));
}

bool GalleryFiles::FramesUntil(const std::function<bool()>& done, double seconds) {
    // The limit is real time because worker threads need it, while the engine sees only the 16 ms
    // steps. `done` is asked after a frame, so a condition that already holds still costs one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        clock.AdvanceSeconds(0.016);
        engine.Frame();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace zarvo::gallery::test
