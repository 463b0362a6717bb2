#include "platform/image/JpegEncode.h"

#include <turbojpeg.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/JpegDecode.h"

namespace zarvo::image {
namespace {

// The JPEG format cannot hold a larger side.
constexpr int kMaxSide = 65535;

// One compressor per thread, made again after any failure: TurboJPEG 2.1 leaves a handle
// half-way through the failed stream. This file only ever encodes baseline: a handle that once
// encoded progressive corrupts later baseline output, so no other mode may share these handles.
// (The check of a JPEG reads its header with a decompressor of its own, JpegDecode.h.)
class ThreadHandle {
  public:
    explicit ThreadHandle(tjhandle (*init)()) : init_(init) {}
    ~ThreadHandle() { Discard(); }
    ThreadHandle(const ThreadHandle&) = delete;
    ThreadHandle& operator=(const ThreadHandle&) = delete;

    tjhandle get() {
        if (!handle_) handle_ = init_();
        return handle_;
    }
    void Discard() {
        if (handle_) tjDestroy(handle_);
        handle_ = nullptr;
    }

  private:
    tjhandle (*init_)();
    tjhandle handle_ = nullptr;
};

ThreadHandle& Compressor() {
    thread_local ThreadHandle handle(tjInitCompress);
    return handle;
}

struct TjBuffer {
    unsigned char* data = nullptr;
    ~TjBuffer() {
        if (data) tjFree(data);
    }
};

}  // namespace

std::expected<std::string, std::string> EncodeJpeg(const Picture& picture, int quality) {
    const int w = picture.width, h = picture.height;
    if (w > 0 && h > 0 &&
        picture.rgba.size() != std::size_t{4} * static_cast<unsigned>(w) * static_cast<unsigned>(h))
        return std::unexpected("picture holds " + std::to_string(picture.rgba.size()) +
                               " bytes, not width * height * 4");
    return EncodeJpegPixels(picture.rgba.data(), w, h, w * 4, picture.layout, quality);
}

std::expected<std::string, std::string> EncodeJpegPixels(const std::uint8_t* pixels, int w, int h,
                                                         int stride, PixelLayout layout,
                                                         int quality) {
    if (w <= 0 || h <= 0 || !pixels) return std::unexpected("picture has no pixels");
    if (w > kMaxSide || h > kMaxSide)
        return std::unexpected("picture is " + std::to_string(w) + "x" + std::to_string(h) +
                               ", larger than a JPEG can hold");
    if (stride < w * 4) return std::unexpected("picture rows are shorter than its width");
    if (quality < 1 || quality > 100)
        return std::unexpected("JPEG quality " + std::to_string(quality) + " is outside 1..100");

    tjhandle handle = Compressor().get();
    if (!handle)
        return std::unexpected(std::string("cannot start the JPEG encoder: ") +
                               tjGetErrorStr2(nullptr));

    TjBuffer out;
    unsigned long size = 0;
    // The fourth byte of every pixel is skipped, which is what an opaque capture needs.
    const int format = layout == PixelLayout::PremultipliedBgra ? TJPF_BGRX : TJPF_RGBX;
    if (tjCompress2(handle, pixels, w, stride, h, format, &out.data, &size, TJSAMP_420, quality,
                    0) != 0) {
        std::string why = tjGetErrorStr2(handle);
        Compressor().Discard();
        return std::unexpected("JPEG encoding failed: " + why);
    }
    try {
        return std::string(reinterpret_cast<const char*>(out.data), size);
    } catch (const std::bad_alloc&) {
        return std::unexpected("out of memory for the JPEG data");
    }
}

bool IsValidJpeg(std::string_view bytes, int* width, int* height) {
    // Start-of-image first, end-of-image last.
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8 ||
        static_cast<unsigned char>(bytes[bytes.size() - 2]) != 0xFF ||
        static_cast<unsigned char>(bytes[bytes.size() - 1]) != 0xD9)
        return false;

    const JpegDecompressor decompressor;
    tjhandle handle = decompressor.get();
    if (!handle) return false;
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    const std::span<const std::uint8_t> source(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               bytes.size());
    if (tjDecompressHeader3(handle, JpegSource(source), static_cast<unsigned long>(bytes.size()),
                            &w, &h, &subsampling, &colourspace) != 0)
        return false;
    // Success without a size: the data held tables only, no frame.
    if (w <= 0 || h <= 0) return false;
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

}  // namespace zarvo::image
