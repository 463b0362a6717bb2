// Feeds arbitrary bytes to the picture checks that stand between outside files and the
// decoders: the first-bytes test of a picked file, the JPEG check before a page embeds a
// capture, the decoder's header and size checks, and the roads of a picture that keeps its file
// (its first decode again, and a decode for a smaller draw). Besides crashes, hangs and leaks it
// checks that a decoded picture keeps to the limits and that its buffer matches its size, and that
// a kept file gives back the very pixels of the first decode.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/gallery/PictureHeader.h"
#include "platform/image/JpegEncode.h"
#include "platform/image/PictureDecode.h"

namespace image = zarvo::image;
namespace gallery = zarvo::gallery;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)gallery::IsPictureHeader(bytes.first(std::min(size, gallery::kPictureHeaderBytes)));

    int w = 0, h = 0;
    if (image::IsValidJpeg(std::string_view(reinterpret_cast<const char*>(data), size), &w, &h))
        Check(w > 0 && h > 0);

    // Small limits keep each run fast; the checks are the same at any size.
    const image::DecodeLimits limits{512, 512, 512u * 512u * 4u};
    const auto picture = image::DecodePicture(bytes, limits);
    if (picture) {
        Check(picture->width > 0 && picture->height > 0);
        Check(picture->width <= limits.maxWidth && picture->height <= limits.maxHeight);
        Check(picture->rgba.size() == std::size_t{4} * picture->width * picture->height);
        const image::Size size{picture->width, picture->height};
        const image::Size half{std::max(size.width / 2, 1), std::max(size.height / 2, 1)};
        const image::PictureSource source{{bytes.begin(), bytes.end()}, limits};
        if (const auto drawn = image::DecodeForSize(source, size, half)) {
            Check(drawn->width >= half.width && drawn->height >= half.height);
            Check(drawn->rgba.size() == std::size_t{4} * drawn->width * drawn->height);
        }
        auto kept = image::DecodeKeepingFile({bytes.begin(), bytes.end()}, limits);
        Check(kept && kept->width == size.width && kept->height == size.height);
        Check(image::RestorePixels(*kept) && kept->rgba == picture->rgba);
    } else {
        Check(!picture.error().empty());
    }
    return 0;
}
