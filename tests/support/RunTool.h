// Runs a command-line tool without a shell, its input empty, and collects its standard output
// (standard error goes where the test's does).
#pragma once

#include <string>
#include <vector>

namespace zarvo::test {

struct ToolRun {
    int exitCode = -1;  // -1 when it could not start or did not exit normally
    std::string output;
};

ToolRun RunTool(const std::vector<std::string>& argv);

}  // namespace zarvo::test
