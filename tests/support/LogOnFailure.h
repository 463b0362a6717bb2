// Shows the app's captured log when the running test has failed, and only then.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/engine/Log.h"

namespace zarvo::test {

inline void PrintLogIfFailed(const engine::LogCapture& log) {
    if (!::testing::Test::HasFailure()) return;
    std::fprintf(stderr, "--- app log of the failed test ---\n");
    for (const auto& line : log.lines())
        std::fprintf(stderr, "%s%s\n", line.kind == engine::LogKind::Error ? "[error] " : "",
                     line.text.c_str());
}

}  // namespace zarvo::test
