#include "tests/support/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace zarvo::test {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    // mkdtemp makes the name and the folder in one step, so two tests never share one.
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::filesystem::filesystem_error("cannot make a scratch folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace zarvo::test
