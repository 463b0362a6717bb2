// A short video made at test time with ffmpeg: its test pattern (colour bars, a moving gradient, a
// frame counter), one second at 10 frames a second.
#pragma once

#include <string>

namespace zarvo::test {

// False when ffmpeg is missing or failed; callers skip then.
bool MakeTestVideo(const std::string& path, int width = 320, int height = 180);

}  // namespace zarvo::test
