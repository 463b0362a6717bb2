/*
 * Makes the clip by running ffmpeg through RunTool, whose -1 for a program that could not start
 * counts as failure like a nonzero exit code.
 */
#include "tests/support/TestVideo.h"

#include "tests/support/RunTool.h"

namespace zarvo::test {

bool MakeTestVideo(const std::string& path, int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return RunTool({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
                    "-i", "testsrc=size=" + size + ":rate=10", "-t", "1", "-pix_fmt", "yuv420p",
                    path})
               .exitCode == 0;
}

}  // namespace zarvo::test
