#include "platform/image/PictureDecode.h"

#include <turbojpeg.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

#include "platform/image/JpegDecode.h"
#include "platform/image/PictureReduce.h"
#include "platform/image/PngDecode.h"
#include "platform/image/StbDecode.h"

namespace zarvo::image {
namespace {

std::string SizeText(long long w, long long h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

std::expected<void, std::string> CheckLimits(int w, int h, const DecodeLimits& limits) {
    if (w <= 0 || h <= 0) return std::unexpected("picture has no pixels (" + SizeText(w, h) + ")");
    const unsigned long long bytes = 4ull * static_cast<unsigned>(w) * static_cast<unsigned>(h);
    if (w > limits.maxWidth || h > limits.maxHeight || bytes > limits.maxBytes)
        return std::unexpected("picture is " + SizeText(w, h) + ", over the limit of " +
                               SizeText(limits.maxWidth, limits.maxHeight) + " and " +
                               std::to_string(limits.maxBytes) + " bytes");
    return {};
}

// The size in a JPEG's header; nothing when TurboJPEG cannot read it.
std::optional<Size> JpegHeaderSize(const JpegDecompressor& d, std::span<const std::uint8_t> bytes) {
    tjhandle handle = d.get();
    if (!handle) return std::nullopt;
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle, JpegSource(bytes), static_cast<unsigned long>(bytes.size()), &w,
                            &h, &subsampling, &colourspace) != 0 ||
        w <= 0 || h <= 0)
        return std::nullopt;
    return Size{w, h};
}

// Decodes into straight RGBA at `size`, one of the file's scaled sizes, over a zeroed buffer. A
// warning (a corrupt but readable stream, a file cut short) still leaves a picture, the rows the
// decoder never reached grey and opaque as viewers show them; false after an error. A progressive
// file of endless scans costs time without adding pixels: those are refused, as the full decode
// refuses them.
bool DecompressJpeg(const JpegDecompressor& d, std::span<const std::uint8_t> bytes,
                    std::uint8_t* rgba, Size size) {
    tjhandle handle = d.get();
    if (tjDecompress2(handle, JpegSource(bytes), static_cast<unsigned long>(bytes.size()), rgba,
                      size.width, size.width * 4, size.height, TJPF_RGBA,
                      TJFLAG_FASTDCT | TJFLAG_LIMITSCANS) == 0)
        return true;
    if (tjGetErrorCode(handle) == TJERR_FATAL) return false;
    // Every pixel the decoder wrote is opaque; the ones left at zero it never reached.
    const std::size_t bytesTotal =
        std::size_t{4} * static_cast<unsigned>(size.width) * static_cast<unsigned>(size.height);
    for (std::size_t i = 0; i < bytesTotal; i += 4)
        if (rgba[i + 3] == 0) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0x80;
            rgba[i + 3] = 255;
        }
    return true;
}

// The smallest of TurboJPEG's scales (n/8; with `halvings`, only 1/2, 1/4 and 1/8, the ones its
// fast code paths serve) of a `full`-sized JPEG still at least `keep`: the decode is cheap and
// small, and the area filter makes the last step.
Size ScaledJpegSize(Size full, Size keep, bool halvings = false) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    Size best = full;
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom) continue;  // enlarging
        if (halvings && (f.num != 1 || (f.denom != 2 && f.denom != 4 && f.denom != 8))) continue;
        const int fw = TJSCALED(full.width, f), fh = TJSCALED(full.height, f);
        if (fw >= keep.width && fh >= keep.height &&
            static_cast<double>(fw) * fh < static_cast<double>(best.width) * best.height)
            best = {fw, fh};
    }
    return best;
}

// The size DecodePicture keeps a JPEG at, from its header, once its whole stream has decoded at
// the smallest scale (so that a file that would not decode is not taken for a picture); nothing
// when TurboJPEG cannot tell or the limits refuse it (DecodePicture then says why).
std::optional<Size> KeptJpegSize(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    const JpegDecompressor d;
    const auto full = JpegHeaderSize(d, bytes);
    if (!full) return std::nullopt;
    const int w = full->width, h = full->height;
    const Size scaled = ScaledJpegSize({w, h}, FitPixels(w, h, limits.maxKeptPixels));
    if (!CheckLimits(scaled.width, scaled.height, limits)) return std::nullopt;
    const Size check = ScaledJpegSize({w, h}, {1, 1});
    try {
        std::vector<std::uint8_t> pixels(std::size_t{4} * static_cast<unsigned>(check.width) *
                                         static_cast<unsigned>(check.height));
        if (!DecompressJpeg(d, bytes, pixels.data(), check)) return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return FitPixels(scaled.width, scaled.height, limits.maxKeptPixels);
}

// A JPEG through TurboJPEG at the smallest reduced scale that holds `atLeast` (by default the size
// the limits keep); nothing when TurboJPEG cannot read it (stb then tries), an error when the
// scaled size is over the limits.
std::optional<std::expected<Picture, std::string>> DecodeJpegReduced(
    std::span<const std::uint8_t> bytes, const DecodeLimits& limits,
    std::optional<Size> atLeast = std::nullopt, bool halvings = false) {
    const JpegDecompressor d;
    const auto full = JpegHeaderSize(d, bytes);
    if (!full) return std::nullopt;
    const int w = full->width, h = full->height;
    const Size scaled = ScaledJpegSize(
        {w, h}, atLeast ? *atLeast : FitPixels(w, h, limits.maxKeptPixels), halvings);
    const int sw = scaled.width, sh = scaled.height;
    if (auto ok = CheckLimits(sw, sh, limits); !ok) return std::unexpected(ok.error());
    try {
        Picture picture;
        picture.width = sw;
        picture.height = sh;
        picture.rgba.resize(std::size_t{4} * static_cast<unsigned>(sw) * static_cast<unsigned>(sh));
        if (!DecompressJpeg(d, bytes, picture.rgba.data(), scaled)) return std::nullopt;
        return picture;
    } catch (const std::bad_alloc&) {
        return std::unexpected("out of memory for a " + SizeText(sw, sh) + " picture");
    }
}

// A decoded picture as it is kept: reduced where it has more pixels than the limit keeps.
std::expected<Picture, std::string> Kept(Picture picture, const DecodeLimits& limits) {
    if (FitPixels(picture.width, picture.height, limits.maxKeptPixels) ==
        Size{picture.width, picture.height})
        return picture;
    try {
        return ReduceToFit(picture, limits.maxKeptPixels);
    } catch (const std::bad_alloc&) {
        return std::unexpected("out of memory reducing a " +
                               SizeText(picture.width, picture.height) + " picture");
    }
}

}  // namespace

std::expected<Picture, std::string> DecodePicture(std::span<const std::uint8_t> bytes,
                                                  DecodeLimits limits) {
    if (bytes.empty()) return std::unexpected("no picture data");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return std::unexpected("picture data is too large");

    if (LooksLikeJpeg(bytes)) {
        // At a reduced scale where it is large; TurboJPEG's full decode gives the reason otherwise.
        if (auto jpeg = DecodeJpegReduced(bytes, limits)) {
            if (!*jpeg) return *jpeg;
            return Kept(std::move(**jpeg), limits);
        }
        auto size = JpegSize(bytes);
        if (!size) return std::unexpected(size.error());
        if (auto ok = CheckLimits(size->first, size->second, limits); !ok)
            return std::unexpected(ok.error());
        try {
            auto decoded = DecodeJpeg(bytes, size->first, size->second);
            if (!decoded) return decoded;
            return Kept(std::move(*decoded), limits);
        } catch (const std::bad_alloc&) {
            return std::unexpected("out of memory for a " + SizeText(size->first, size->second) +
                                   " picture");
        }
    }

    if (LooksLikePng(bytes)) {
        try {
            auto decoded =
                DecodePng(bytes, [&](int w, int h) { return CheckLimits(w, h, limits); });
            if (!decoded) return decoded;
            return Kept(std::move(*decoded), limits);
        } catch (const std::bad_alloc&) {
            return std::unexpected("out of memory for a PNG picture");
        }
    }

    const auto header = stb::ReadSize(bytes);
    if (!header)
        return std::unexpected("not a readable PNG, JPEG, GIF or BMP picture (" + header.error() +
                               ")");
    if (auto ok = CheckLimits(header->width, header->height, limits); !ok)
        return std::unexpected(ok.error());

    auto decoded = stb::Decode(bytes);
    if (!decoded) return std::unexpected("cannot decode picture (" + decoded.error() + ")");
    const int w = decoded->size.width, h = decoded->size.height;
    const stb::Pixels& pixels = decoded->rgba;
    // The decoder's own idea of the size is what the buffer holds; hold it to the limits too.
    if (auto ok = CheckLimits(w, h, limits); !ok) return std::unexpected(ok.error());

    try {
        const Size kept = FitPixels(w, h, limits.maxKeptPixels);
        if (kept == Size{w, h}) {
            Picture picture;
            picture.width = w;
            picture.height = h;
            picture.rgba.assign(pixels.get(), pixels.get() + std::size_t{4} * w * h);
            return picture;
        }
        // Reduced straight from the decoder's buffer: no second full-size copy.
        Picture reduced;
        reduced.width = kept.width;
        reduced.height = kept.height;
        reduced.rgba.resize(std::size_t{4} * static_cast<unsigned>(kept.width) *
                            static_cast<unsigned>(kept.height));
        ReduceInto(pixels.get(), {w, h}, reduced.rgba.data(), kept, kept.width * 4,
                   PixelLayout::Rgba);
        return reduced;
    } catch (const std::bad_alloc&) {
        return std::unexpected("out of memory for a " + SizeText(w, h) + " picture");
    }
}

std::expected<Picture, std::string> DecodeKeepingFile(std::vector<std::uint8_t> bytes,
                                                      DecodeLimits limits) {
    // Only a JPEG: its reduced scales make decoding it for a drawn size cost about what that
    // size does, where another format is decoded whole, on the frame loop. Its pixels are then
    // not decoded here at all: the first draw decodes them at its size. Small pictures keep their
    // pixels: decoding them again would save little.
    constexpr std::size_t kLetGoFrom = std::size_t{1} << 20;
    if (!bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT_MAX) &&
        LooksLikeJpeg(bytes)) {
        if (const auto size = KeptJpegSize(bytes, limits)) {
            const std::size_t pixelBytes = std::size_t{4} * static_cast<unsigned>(size->width) *
                                           static_cast<unsigned>(size->height);
            if (pixelBytes >= kLetGoFrom && bytes.size() <= pixelBytes / 2) {
                Picture picture;
                picture.width = size->width;
                picture.height = size->height;
                auto source = std::make_shared<PictureSource>();
                source->bytes = std::move(bytes);
                source->limits = limits;
                picture.source = std::move(source);
                return picture;
            }
        }
    }
    return DecodePicture(bytes, limits);
}

bool RestorePixels(Picture& picture) {
    if (HasPixels(picture)) return true;
    if (!picture.source) return false;
    try {
        auto decoded = DecodePicture(picture.source->bytes, picture.source->limits);
        if (!decoded || decoded->width != picture.width || decoded->height != picture.height)
            return false;
        picture.rgba = std::move(decoded->rgba);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::expected<Picture, std::string> DecodeForSize(const PictureSource& source, Size size,
                                                  Size atLeast) {
    const std::span<const std::uint8_t> bytes(source.bytes);
    // At the smallest halving scale that still holds the size wanted (the halving scales are the
    // ones TurboJPEG's fast code serves: 3/8 takes three times as long as 1/2); its scaled
    // transform averages as a reduction does, and the area filter makes the rest. Asking for more
    // room made a 1024x1024 page picture a whole decode: 5 ms a page for no visible gain.
    const Size margin{std::max(atLeast.width, 1), std::max(atLeast.height, 1)};
    if (margin.width < size.width && margin.height < size.height && LooksLikeJpeg(bytes)) {
        if (auto jpeg = DecodeJpegReduced(bytes, source.limits, margin, true))
            return std::move(*jpeg);
    }
    return DecodePicture(bytes, source.limits);
}

Picture ErrorPicture() {
    Picture picture;
    picture.width = picture.height = 8;
    picture.rgba.reserve(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool magenta = (x + y) % 2 == 0;
            picture.rgba.insert(picture.rgba.end(),
                                {static_cast<std::uint8_t>(magenta ? 255 : 0), 0,
                                 static_cast<std::uint8_t>(magenta ? 255 : 0), 255});
        }
    return picture;
}

bool LoadImageInto(Picture& into, std::span<const std::uint8_t> bytes) {
    try {
        if (auto decoded = DecodeKeepingFile({bytes.begin(), bytes.end()})) {
            into = std::move(*decoded);
            return true;
        }
        into = ErrorPicture();
    } catch (...) {
        // Only allocation can throw here; an empty picture is still a valid state for `into`.
        into = Picture{};
    }
    return false;
}

}  // namespace zarvo::image
