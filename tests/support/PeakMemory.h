// The process's resident memory from /proc/self/status, and a reset of its peak, for tests that
// bound what one load may take. ctest runs each test in a process of its own.
#pragma once

#include <fstream>
#include <string>

namespace zarvo::test {

// Kibibytes of the /proc/self/status line `key` ("VmRSS", "VmHWM"); 0 when unreadable.
inline long StatusKiB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return 0;
}

// The peak from now on starts at the present size; false where the kernel does not allow it.
inline bool ResetPeakMemory() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace zarvo::test
