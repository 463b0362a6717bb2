/*
 * Builds a path next to the running executable, found through Linux's /proc, and loads a module
 * from it with dlopen; the empty path of a failed lookup has no slash, so OpenModuleEntry refuses
 * it.
 */
#include "platform/engine/Module.h"

#include <dlfcn.h>

#include <filesystem>

namespace zarvo::engine {

std::string BesideTheProgram(std::string_view fileName) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || program.parent_path().empty()) return {};
    return (program.parent_path() / fileName).string();
}

std::expected<void*, std::string> OpenModuleEntry(const std::string& path, const char* entry) {
    if (path.find('/') == std::string::npos) return std::unexpected("no folder to load it from");
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::unexpected(std::string(dlerror()));
    void* symbol = dlsym(handle, entry);
    if (!symbol) return std::unexpected(std::string("no ") + entry);
    return symbol;
}

}  // namespace zarvo::engine
