// A new, empty folder of the test's own under the temporary directory, removed with all it holds
// when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zarvo::test {

class ScratchFolder {
  public:
    explicit ScratchFolder(std::string_view prefix = "zarvo-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace zarvo::test
