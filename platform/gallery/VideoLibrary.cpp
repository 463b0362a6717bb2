/*
 * Loads the video module at the first request and forwards frame reads and stream checks to the
 * functions it provides. Both go through Load, which keeps its outcome in module_.
 */
#include "platform/gallery/VideoLibrary.h"

#include <utility>

#include "platform/engine/Module.h"
#include "platform/gallery/VideoModule.h"

namespace zarvo::gallery {

VideoLibrary::VideoLibrary(std::string modulePath)
    : path_(modulePath.empty() ? engine::BesideTheProgram(ZARVO_MODULE_FILE)
                               : std::move(modulePath)),
      module_(std::unexpected(std::string())) {}

std::expected<const VideoModule*, std::string> VideoLibrary::Load() {
    // The first call sets tried_, so later calls get the stored module or error; a failed load is
    // not tried again.
    if (std::exchange(tried_, true)) return module_;
    auto fail = [&](std::string why) {
        module_ =
            std::unexpected("the video module " + path_ + " could not be loaded (" + why + ")");
        return module_;
    };
    auto entry = engine::OpenModuleEntry(path_, kVideoModuleEntry);
    if (!entry) return fail(entry.error());
    const VideoModule* module = reinterpret_cast<VideoModuleEntry>(*entry)();
    // The version is compared before the fields after it are relied on, and the size check refuses
    // a module built with a Picture of another size.
    if (!module || module->version != kVideoModuleVersion ||
        module->pictureSize != sizeof(image::Picture) || !module->readFrame ||
        !module->hasVideoStream)
        return fail("it is from another build");
    module_ = module;
    return module_;
}

std::expected<image::Picture, std::string> VideoLibrary::ReadFrame(const std::string& path,
                                                                   int maxSize, double seconds) {
    auto module = Load();
    if (!module) return std::unexpected(module.error());
    return (*module)->readFrame(path, maxSize, seconds);
}

bool VideoLibrary::HasVideoStream(const std::string& path) {
    auto module = Load();
    // A module that fails to load counts as no video stream.
    return module && (*module)->hasVideoStream(path);
}

}  // namespace zarvo::gallery
