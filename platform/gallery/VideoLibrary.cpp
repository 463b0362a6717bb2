#include "platform/gallery/VideoLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <utility>

#include "platform/gallery/VideoModule.h"

namespace zarvo::gallery {
namespace {

// Empty when the program's own path cannot be read: a bare file name would have the loader
// search its library folders instead.
std::string BesideTheProgram() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || program.parent_path().empty()) return {};
    return (program.parent_path() / ZARVO_MODULE_FILE).string();
}

}  // namespace

VideoLibrary::VideoLibrary(std::string modulePath)
    : path_(modulePath.empty() ? BesideTheProgram() : std::move(modulePath)),
      module_(std::unexpected(std::string())) {}

std::expected<const VideoModule*, std::string> VideoLibrary::Load() {
    if (std::exchange(tried_, true)) return module_;
    auto fail = [&](std::string why) {
        module_ =
            std::unexpected("the video module " + path_ + " could not be loaded (" + why + ")");
        return module_;
    };
    if (path_.find('/') == std::string::npos) return fail("no folder to load it from");
    // Never closed: the video libraries may keep state (threads, tables) past any one call.
    void* handle = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return fail(dlerror());
    auto entry = reinterpret_cast<VideoModuleEntry>(dlsym(handle, kVideoModuleEntry));
    if (!entry) return fail(std::string("no ") + kVideoModuleEntry);
    const VideoModule* module = entry();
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
    return module && (*module)->hasVideoStream(path);
}

}  // namespace zarvo::gallery
