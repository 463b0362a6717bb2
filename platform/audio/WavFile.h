// A WAV file of 32-bit float samples, interleaved: how the headless host saves what it heard.
#pragma once

#include <string>
#include <vector>

namespace zarvo::audio {

// Writes `samples` as an IEEE-float WAV file; false when the file cannot be written.
bool WriteWavFloat(const std::string& path, const std::vector<float>& samples, int channels,
                   int sampleRate);

// Reads a file WriteWavFloat wrote (float samples, any channel count); false when it is not one.
bool ReadWavFloat(const std::string& path, std::vector<float>& samples, int& channels,
                  int& sampleRate);

}  // namespace zarvo::audio
