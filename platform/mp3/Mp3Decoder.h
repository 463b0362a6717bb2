// One MP3 file decoded to 32-bit float samples, interleaved by channel, at the file's own rate
// and channel count. Not thread-safe: one user at a time (a clip's callbacks, under its lock).
//
// The length is the decoder's own total: exact where the file carries a gapless header (the
// LAME tag that lame and ffmpeg write). Without one, a constant-rate file reports the decoder's
// estimate from its size and bit rate, within a frame or so of what it decodes to (reads past
// the end give nothing); a VBR file has its frames counted once at open (headers only, about
// 13 ms for 3 minutes) and reports every frame's samples whole (1152 a frame for MPEG-1 Layer
// III), the encoder's delay and padding included, as a decode from the start delivers them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <string>

struct mpg123_handle_struct;

namespace zarvo::mp3 {

class Mp3Decoder {
  public:
    // The file at `path` opened and its first frame read; an error text when it is no MP3 the
    // decoder can read, or it reports no channel, no sample rate or no sample.
    static std::expected<std::unique_ptr<Mp3Decoder>, std::string> Open(const std::string& path);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    // Sample frames (samples per channel) the whole file decodes to.
    std::int64_t lengthFrames() const { return frames_; }
    // The total output length in bytes of 32-bit float samples.
    std::int64_t lengthBytes() const { return frames_ * channels_ * 4; }

    // Reads up to `count` samples from the current position into `out` and moves on by as
    // much; returns how many it delivered (fewer at the end of the stream, or where the stream
    // is damaged or changes its format).
    std::size_t Read(float* out, std::size_t count);
    // Moves so that the next read starts at sample frame `frame` (clamped to 0..length).
    bool SeekFrame(std::int64_t frame);

  private:
    Mp3Decoder() = default;
    mpg123_handle_struct* handle_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    bool ended_ = false;  // end of stream or a format change: nothing more to read here
};

}  // namespace zarvo::mp3
