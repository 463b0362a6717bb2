/*
 * Saves and loads float samples behind one fixed 44-byte header. The header's numbers are built
 * and read byte by byte in little-endian order, while the samples are copied as they lie in
 * memory. The reader expects the writer's exact layout, so a WAV file with other chunks before its
 * data is refused.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace zarvo::audio {
namespace {

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
std::uint32_t Get32(const unsigned char* p) {
    // The top byte is widened before the shift, since shifting 0x80 or more by 24 would not fit a
    // signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

bool WriteWavFloat(const std::string& path, const std::vector<float>& samples, int channels,
                   int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    std::string head;
    head += "RIFF";
    // The RIFF size leaves out the first 8 bytes: 1000 samples are 4000 data bytes, so it says
    // 4036 in a file of 4044.
    Put32(head, 36 + dataBytes);
    head += "WAVEfmt ";
    Put32(head, 16);
    Put16(head, 3);  // IEEE float
    Put16(head, static_cast<std::uint16_t>(channels));
    Put32(head, static_cast<std::uint32_t>(sampleRate));
    Put32(head, static_cast<std::uint32_t>(sampleRate * channels * 4));
    Put16(head, static_cast<std::uint16_t>(channels * 4));
    Put16(head, 32);
    head += "data";
    Put32(head, dataBytes);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    // A failed open or write leaves the stream in a failed state, so one test here covers the
    // steps above.
    return static_cast<bool>(out);
}

bool ReadWavFloat(const std::string& path, std::vector<float>& samples, int& channels,
                  int& sampleRate) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[44];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (std::memcmp(head, "RIFF", 4) || std::memcmp(head + 8, "WAVEfmt ", 8) ||
        std::memcmp(head + 36, "data", 4) || (head[20] | (head[21] << 8)) != 3)
        return false;
    // The outputs are set before the samples are read, so they may have changed even when a short
    // file makes the result false.
    channels = head[22] | (head[23] << 8);
    sampleRate = static_cast<int>(Get32(head + 24));
    const std::uint32_t bytes = Get32(head + 40);
    samples.resize(bytes / sizeof(float));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(samples.data()),
                                     static_cast<std::streamsize>(samples.size() * 4)));
}

}  // namespace zarvo::audio
