// MP3 files for the audio tests, made at test time from generated sound (sox, then lame) in a
// scratch folder that goes away with its owner; and clips whose samples tell where they come from.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace zarvo::audio::test {

struct Mp3Spec {
    double seconds = 2;
    int rate = 44100;
    int channels = 2;
    std::string encoding = "cbr";  // "cbr" (192 kbit/s), "vbr" (lame -V 4)
    bool gaplessHeader = true;     // false: lame -t, no LAME/Xing tag
};

// Runs `argv` without a shell, output discarded; false when it could not start or failed.
bool RunTool(const std::vector<std::string>& argv);

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // An MP3 of two sines (a different one per channel) with a little noise; "" on failure.
    std::string MakeMp3(const std::string& name, const Mp3Spec& spec);
    std::string Write(const std::string& name, const std::string& bytes);

  private:
    std::filesystem::path dir_;
};

// A stereo 44.1 kHz CBR file of exactly 3 minutes, made once per test run.
const std::string& ThreeMinuteMp3();

// Every sample of a file, decoded from the start to the end.
std::vector<float> DecodeAll(const std::string& path);

// A clip whose sample at frame f, channel c is f + c / 4 (exact in float up to 2^22 frames), so
// the output tells which frames were played. Records the positions it is asked for.
struct CountingClip {
    ClipRef clip;
    std::shared_ptr<std::vector<int>> positions;
};
CountingClip MakeCountingClip(int frames, int channels = 2, int frequency = 44100);

}  // namespace zarvo::audio::test
