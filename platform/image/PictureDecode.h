// Turning encoded picture files (PNG, JPEG, GIF, BMP) into Pictures, safely on untrusted bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "platform/image/Picture.h"
#include "platform/image/PictureReduce.h"

namespace zarvo::image {

// The largest picture the decoder may work on, checked against the file's header before any pixel
// memory is allocated, and the most pixels a decoded picture keeps. A JPEG is decoded at the
// smallest of its reduced scales that still holds `maxKeptPixels`, so only that scale has to fit
// the first three; other formats are decoded whole and then reduced.
struct DecodeLimits {
    int maxWidth = 8192, maxHeight = 8192;
    std::size_t maxBytes = 64u << 20;  // width * height * 4
    // 1448x1448 or as many pixels: more than any page or box shows a picture at.
    std::size_t maxKeptPixels = 2u << 20;
};

// Decodes PNG/JPEG/GIF (first frame)/BMP bytes into straight RGBA, reduced (its proportions
// kept) to at most `limits.maxKeptPixels` pixels. Other formats are refused.
std::expected<Picture, std::string> DecodePicture(std::span<const std::uint8_t> bytes,
                                                  DecodeLimits limits = {});

// The file a decoded picture keeps in place of its pixels, and the limits it was decoded with.
struct PictureSource {
    std::vector<std::uint8_t> bytes;
    DecodeLimits limits;
};

// DecodePicture; but a JPEG of at least a megabyte of pixels whose file is at most half their size
// keeps the file as the picture's `source` in place of its pixels (Picture.h): only its size is
// read, once its stream has been checked to decode, and the first draw decodes it at its size.
std::expected<Picture, std::string> DecodeKeepingFile(std::vector<std::uint8_t> bytes,
                                                      DecodeLimits limits = {});

// Decodes again the pixels a picture let go: the very pixels of its first decode. True when the
// picture holds its pixels afterwards (also when it never let them go).
bool RestorePixels(Picture& picture);

// A picture of `size` (as first decoded from `source`) decoded for drawing at `atLeast` (at most
// `size`): a JPEG at the smallest of its halving scales that holds `atLeast`, so the
// result is at least `atLeast` (and may be larger than `size` on both sides); other formats, or
// `atLeast` reaching `size`, give the first decode's pixels.
std::expected<Picture, std::string> DecodeForSize(const PictureSource& source, Size size,
                                                  Size atLeast);

// The picture shown in place of one that failed to load: 8x8, magenta and black alternating pixels,
// magenta at the top left.
Picture ErrorPicture();

// "Load image bytes into a texture": on success replaces `into`'s size and content with the decoded
// picture (keeping the bytes in place of its pixels, as DecodeKeepingFile does) and returns true;
// on failure makes `into` the error picture and returns false. Never throws, whatever the bytes.
bool LoadImageInto(Picture& into, std::span<const std::uint8_t> bytes);

}  // namespace zarvo::image
