// A streamed clip: its samples come from a read callback while it plays, one buffer at a time,
// and a position callback moves the stream. The playback calls both on the audio thread; each
// runs under the clip's lock, so the two never overlap on one clip. Nothing else is locked there.
//
// Made on the frame loop and released there (the mixer sees to that), so whatever the callbacks
// own (a decoder, a file) is never freed on the audio thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace zarvo::audio {

class AudioClip {
  public:
    // Fills the whole buffer: samples interleaved by channel, from the stream's position on.
    using ReadCallback = std::function<void(std::span<float>)>;
    // Moves the stream so that the next read starts at this sample frame.
    using PositionCallback = std::function<void(int)>;

    // None when the length, channel count or frequency is not positive, or the clip has more
    // channels than the playback mixes (2).
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency, ReadCallback read,
                                             PositionCallback position);

    const std::string& name() const { return name_; }
    // In sample frames (samples per channel).
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // In seconds.
    double length() const { return static_cast<double>(samples_) / frequency_; }

    // Audio thread (or whoever plays the clip): the callbacks, each under the clip's lock.
    void Read(std::span<float> buffer);
    void SetPosition(int frame);

    static constexpr int kMaxChannels = 2;

  private:
    AudioClip() = default;
    std::string name_;
    int samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    ReadCallback read_;
    PositionCallback position_;
    std::mutex lock_;
};

using ClipRef = std::shared_ptr<AudioClip>;

}  // namespace zarvo::audio
