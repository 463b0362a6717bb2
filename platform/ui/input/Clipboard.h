// Where copy and cut put text and paste takes it from. The host hooks in the system clipboard;
// with a hook left empty the text stays inside the process.
#pragma once

#include <functional>
#include <string>

namespace zarvo::ui {

struct Clipboard {
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
};

}  // namespace zarvo::ui
