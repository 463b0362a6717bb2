/*
 * Decides which kind of media a pick accepts and whether a chosen file is of that kind.
 * AcceptedType reduces the request to one kind, or to none when anything goes; FitsType then
 * judges the file by its leading bytes, its extension or, for videos with another name, the video
 * module.
 */
#include "platform/gallery/MediaCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string_view>

#include "platform/gallery/PictureHeader.h"
#include "platform/gallery/VideoLibrary.h"

namespace zarvo::gallery {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // Takes unsigned char because std::tolower is undefined for negative values other than EOF,
    // which a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::optional<MediaType> AcceptedType(const PickRequest& request) {
    // The filter wins over the type: "VIDEO/mp4" with type Image gives Video. An empty or other
    // filter, such as "text/plain", falls back to the type.
    const std::string filter = Lower(request.filter);
    if (filter.starts_with("image/")) return MediaType::Image;
    if (filter.starts_with("video/")) return MediaType::Video;
    if (filter.starts_with("audio/")) return MediaType::Audio;
    if (filter == "*/*" || filter == "*") return std::nullopt;
    return request.type;
}

bool HasPictureHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<std::uint8_t, kPictureHeaderBytes> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A short file gives a smaller count and one that cannot be opened gives zero, so the zero
    // padding is never taken for content.
    const auto got = static_cast<std::size_t>(in.gcount());
    return IsPictureHeader(std::span(head.data(), got));
}

bool HasMediaExtension(const std::string& path, MediaType type) {
    // The extension keeps its dot and is only the last one: "clip.old.MP4" gives ".mp4".
    const std::string ext = Lower(std::filesystem::path(path).extension().string());
    auto any = [&](std::initializer_list<std::string_view> list) {
        return std::find(list.begin(), list.end(), ext) != list.end();
    };
    switch (type) {
        case MediaType::Image:
            return any({".png", ".jpg", ".jpeg", ".gif", ".bmp"});
        case MediaType::Video:
            return any({".mp4", ".mov", ".m4v", ".webm", ".mkv", ".avi"});
        case MediaType::Audio:
            return any({".mp3", ".wav", ".ogg", ".m4a", ".flac", ".aac"});
    }
    return false;
}

bool FitsType(const std::string& path, MediaType type, VideoLibrary& videos) {
    switch (type) {
        case MediaType::Image:
            return HasPictureHeader(path);
        case MediaType::Video:
            // A usual video name settles it without loading the module. For other names the cheap
            // header check turns pictures away before the module is asked.
            if (HasMediaExtension(path, MediaType::Video)) return true;
            return !HasPictureHeader(path) && videos.HasVideoStream(path);
        case MediaType::Audio:
            return HasMediaExtension(path, MediaType::Audio);
    }
    return false;
}

const char* Describe(MediaType type) {
    switch (type) {
        case MediaType::Image:
            return "an image";
        case MediaType::Video:
            return "a video";
        case MediaType::Audio:
            return "an audio file";
    }
    return "a media file";
}

}  // namespace zarvo::gallery
