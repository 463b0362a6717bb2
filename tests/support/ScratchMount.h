// A small tmpfs mounted over a test's folder, for faults that need a real file system: a full
// disk (size=64k) or a folder that cannot be written even by root (ro). Mounting needs root in a
// namespace that allows it; where it is refused the test skips (`mounted()` is false).
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace zarvo::test {

class ScratchMount {
  public:
    ScratchMount(const std::filesystem::path& at, const std::string& options) : at_(at) {
        std::filesystem::create_directories(at);
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0)
            mounted_ = true;
        else
            why_ = std::strerror(errno);
    }
    ~ScratchMount() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return mounted_; }
    // Why mounting was refused.
    const std::string& why() const { return why_; }

  private:
    std::filesystem::path at_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace zarvo::test
