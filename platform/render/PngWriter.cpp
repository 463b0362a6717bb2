/*
 * Encodes a Surface or a Picture as PNG, to disk or into memory. Both kinds go through Encode,
 * which has a row callback fill one reused RGBA buffer for each row and hands that to libpng; the
 * image travels as a const void*, so callback and image type must match. Files go through Write,
 * while EncodePng calls Encode directly with a byte vector. Pictures first pass through
 * WithPixels, whose result may refer to the caller's local `restored`, so that local must outlive
 * the encoding.
 */
#include "platform/render/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "platform/image/PictureDecode.h"

namespace zarvo::render {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Owns both libpng structs. `info` stays null if either creation fails, so callers test it alone.
struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngWrite() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png) info = png_create_info_struct(png);
    }
    ~PngWrite() { png_destroy_write_struct(&png, info ? &info : nullptr); }
    PngWrite(const PngWrite&) = delete;
    PngWrite& operator=(const PngWrite&) = delete;
};

using RowSource = void (*)(const void* image, int y, std::uint8_t* rgba);

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but a null here would make libpng use its default flush, which takes
// the io pointer for a FILE*.
void NoFlush(png_structp) {}

// Into the file, or into `memory` when there is no file. Holds nothing with a destructor: libpng
// leaves it by longjmp on an error.
bool Encode(png_structp png, png_infop info, std::FILE* file, std::vector<std::uint8_t>* memory,
            int width, int height, const void* image, RowSource rowOf, std::uint8_t* row) {
    // Returns 0 when first called; a libpng error in a later call jumps back here with a nonzero
    // value, and the callers then free the row, structs and file as usual.
    if (setjmp(png_jmpbuf(png))) return false;
    if (file)
        png_init_io(png, file);
    else
        png_set_write_fn(png, memory, AppendBytes, NoFlush);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        rowOf(image, y, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

bool Write(const std::string& path, int width, int height, const void* image, RowSource rowOf) {
    // Checked before opening, because "wb" empties a file already at the path.
    if (width <= 0 || height <= 0) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    bool ok = false;
    {
        PngWrite w;
        ok = w.info &&
             Encode(w.png, w.info, file.get(), nullptr, width, height, image, rowOf, row.data());
    }
    // Written with `ok` on the right so that flush and close run even after a failed encode.
    // Buffered bytes may meet a full disk only here, so both results count.
    ok = std::fflush(file.get()) == 0 && ok;
    // release() gives up ownership first, or FileCloser would close the file a second time.
    ok = std::fclose(file.release()) == 0 && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

void SurfaceRow(const void* image, int y, std::uint8_t* out) {
    const auto& s = *static_cast<const Surface*>(image);
    const std::uint32_t* in = s.Row(y);
    for (int x = 0; x < s.width(); ++x, out += 4) {
        // PNG stores straight alpha, while the surface's words are premultiplied: 0x80800000 is
        // written as 255, 0, 0, 128.
        const Rgba8 p = Unpremultiply(in[x]);
        out[0] = p.r;
        out[1] = p.g;
        out[2] = p.b;
        out[3] = p.a;
    }
}

void PictureRow(const void* image, int y, std::uint8_t* out) {
    const auto& p = *static_cast<const image::Picture*>(image);
    const std::size_t bytes = static_cast<std::size_t>(p.width) * 4;
    // Rows are tightly packed: at width 3, row 2 starts at byte 24.
    const std::uint8_t* in = p.rgba.data() + static_cast<std::size_t>(y) * bytes;
    std::copy(in, in + bytes, out);
}

// The picture itself, or, when it let its pixels go, a copy with them decoded again.
const image::Picture& WithPixels(const image::Picture& picture, image::Picture& restored) {
    // Without a source there is nothing to decode from, so the picture goes back as it is and the
    // callers' size check decides.
    if (image::HasPixels(picture) || !picture.source) return picture;
    restored.width = picture.width;
    restored.height = picture.height;
    restored.layout = picture.layout;
    restored.source = picture.source;
    image::RestorePixels(restored);
    return restored;
}

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> EncodePng(const image::Picture& shown) {
    image::Picture restored;
    const image::Picture& picture = WithPixels(shown, restored);
    if (picture.width <= 0 || picture.height <= 0) return std::unexpected("picture has no pixels");
    // PictureRow does no bounds check of its own, so a 2 by 2 picture must hold 16 bytes here.
    // This also catches a decode that gave too little. The factors are widened first, as 30000 x
    // 30000 x 4 would overflow an int.
    if (picture.rgba.size() <
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
        return std::unexpected("picture holds fewer pixels than its size says");
    std::vector<std::uint8_t> out;
    // Level 1 deflates to about a third of the raw size for the usual pictures.
    out.reserve(picture.rgba.size() / 3 + 1024);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width) * 4);
    PngWrite w;
    if (!w.info || !Encode(w.png, w.info, nullptr, &out, picture.width, picture.height, &picture,
                           PictureRow, row.data()))
        return std::unexpected("the PNG encoder failed");
    return out;
}

bool WritePng(const Surface& surface, const std::string& path) {
    return Write(path, surface.width(), surface.height(), &surface, SurfaceRow);
}

bool WritePng(const image::Picture& shown, const std::string& path) {
    image::Picture restored;
    const image::Picture& picture = WithPixels(shown, restored);
    // A 0 by 0 picture passes this test and is turned away by Write.
    if (picture.rgba.size() <
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
        return false;
    return Write(path, picture.width, picture.height, &picture, PictureRow);
}

}  // namespace zarvo::render
