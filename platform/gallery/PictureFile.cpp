#include "platform/gallery/PictureFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

namespace zarvo::gallery {

std::expected<image::Picture, std::string> LoadPictureFile(const std::string& path,
                                                           const PictureFileLimits& limits) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::unexpected("no such file");
    // The error_code overloads report failures through ec instead of throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::unexpected("cannot read the file's size (" + ec.message() + ")");
    // Tested before the buffer is allocated, so the limit also bounds that allocation; a file of
    // exactly maxFileBytes passes.
    if (size > limits.maxFileBytes)
        return std::unexpected("file is " + std::to_string(size) + " bytes, over the limit of " +
                               std::to_string(limits.maxFileBytes));

    std::ifstream in(path, std::ios::binary);
    if (!in) return std::unexpected("cannot open the file");
    try {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A file that shrank since its size was read decodes from what is there (and fails if cut).
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        // Decoded whole here, on the worker, and kept so (not as its file): a pick is drawn at
        // once in its box and on the page, and decoding a phone's photo again in the frame loop
        // for the larger of the two would cost a long frame.
        return image::DecodePicture(bytes, limits.pixels);
    } catch (const std::bad_alloc&) {
        // Also catches an allocation failure that escapes the decoder.
        return std::unexpected("out of memory reading the file");
    }
}

}  // namespace zarvo::gallery
