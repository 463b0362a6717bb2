#include "services/JpegWriter.h"

#include <turbojpeg.h>

namespace zarvo::services {

// TurboJPEG rather than a portable encoder: every generated picture is encoded here, on the
// serving thread, and in a keywords-to-PDF run that was a good share of the whole process.
std::string EncodeJpeg(const Picture& picture, int quality) {
    std::string out;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3) {
        return out;
    }
    tjhandle handle = tjInitCompress();
    if (!handle) return out;
    unsigned char* data = nullptr;
    unsigned long size = 0;
    // Chroma halved both ways up to quality 90, full above: what the pictures were made with.
    const int subsampling = quality > 90 ? TJSAMP_444 : TJSAMP_420;
    if (tjCompress2(handle, picture.rgb.data(), picture.width, 0, picture.height, TJPF_RGB, &data,
                    &size, subsampling, quality, 0) == 0)
        out.assign(reinterpret_cast<const char*>(data), size);
    tjFree(data);
    tjDestroy(handle);
    return out;
}

}  // namespace zarvo::services
