#include "platform/mp3/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>

namespace zarvo::mp3 {
namespace {

std::string Why(mpg123_handle* h, int code) {
    return h && code == MPG123_ERR ? mpg123_strerror(h) : mpg123_plain_strerror(code);
}

// Whether the first frames all share one bit rate, as a constant-rate file's do (a VBR file
// changes it within a few frames). Reads frame headers only, then goes back to the start.
bool LooksConstantRate(mpg123_handle* h) {
    int bitrate = -1;
    bool same = true;
    for (int i = 0; i < 48 && same; ++i) {
        const int rc = mpg123_framebyframe_next(h);
        if (rc == MPG123_DONE) break;
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) return false;
        mpg123_frameinfo2 info{};
        if (mpg123_info2(h, &info) != MPG123_OK) return false;
        same = bitrate < 0 || info.bitrate == bitrate;
        bitrate = info.bitrate;
    }
    return mpg123_seek(h, 0, SEEK_SET) >= 0 && same;
}

}  // namespace

std::expected<std::unique_ptr<Mp3Decoder>, std::string> Mp3Decoder::Open(const std::string& path) {
    int error = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h) return std::unexpected(std::string("no decoder: ") + mpg123_plain_strerror(error));
    std::unique_ptr<Mp3Decoder> decoder(new Mp3Decoder());
    decoder->handle_ = h;

    // Float output at whatever rate and channel count the file has; ID3v2 tags are skipped
    // unread, so a huge tag costs no memory; the library prints nothing of its own.
    mpg123_param(h, MPG123_FLAGS,
                 MPG123_FORCE_FLOAT | MPG123_GAPLESS | MPG123_QUIET | MPG123_SKIP_ID3V2, 0.);
    // A seek decodes this many frames ahead of the target and drops them, so the bit reservoir
    // (up to 511 bytes back: 7 frames of the smallest size) and the overlap are filled again and
    // the samples after a seek are exactly those of a decode from the start.
    mpg123_param(h, MPG123_PREFRAMES, 8, 0.);
    mpg123_format_none(h);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);

    if (int rc = mpg123_open(h, path.c_str()); rc != MPG123_OK)
        return std::unexpected("cannot open: " + Why(h, rc));
    long rate = 0;
    int channels = 0, encoding = 0;
    if (int rc = mpg123_getformat(h, &rate, &channels, &encoding); rc != MPG123_OK)
        return std::unexpected("no MP3 stream: " + Why(h, rc));
    if (rate <= 0) return std::unexpected(std::string("no sample rate"));
    if (channels <= 0) return std::unexpected(std::string("no channel"));
    if (encoding != MPG123_ENC_FLOAT_32) return std::unexpected(std::string("no float output"));

    // Without the encoder's header (its delay and padding) the length is the decoder's guess
    // from the file's size and the first frame's bit rate. Close for a constant-rate file;
    // for a VBR one count the frames instead (headers only, nothing is decoded; it reads the
    // whole file, so it is done only where the guess would be wrong).
    long delay = -1;
    double unused = 0;
    if ((mpg123_getstate(h, MPG123_ENC_DELAY, &delay, &unused) != MPG123_OK || delay < 0) &&
        !LooksConstantRate(h)) {
        if (int rc = mpg123_scan(h); rc != MPG123_OK)
            return std::unexpected("cannot scan: " + Why(h, rc));
    }
    const off_t frames = mpg123_length(h);
    if (frames <= 0) return std::unexpected(std::string("no sample"));

    decoder->rate_ = static_cast<int>(rate);
    decoder->channels_ = channels;
    decoder->frames_ = frames;
    return decoder;
}

Mp3Decoder::~Mp3Decoder() {
    if (handle_) {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }
}

std::size_t Mp3Decoder::Read(float* out, std::size_t count) {
    const std::size_t bytes = count * sizeof(float);
    std::size_t done = 0;
    while (!ended_ && done < bytes) {
        std::size_t got = 0;
        const int rc =
            mpg123_read(handle_, reinterpret_cast<unsigned char*>(out) + done, bytes - done, &got);
        done += got;
        if (rc == MPG123_OK) continue;
        if (rc == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(handle_, &rate, &channels, &encoding);
            // A stream that changes its shape half-way cannot go on in the same clip.
            if (rate == rate_ && channels == channels_ && encoding == MPG123_ENC_FLOAT_32) continue;
        }
        ended_ = true;  // MPG123_DONE, a changed format, or an error that no retry mends
    }
    return done / sizeof(float);
}

bool Mp3Decoder::SeekFrame(std::int64_t frame) {
    frame = std::clamp<std::int64_t>(frame, 0, frames_);
    const off_t at = mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET);
    ended_ = at < 0;
    return at >= 0;
}

}  // namespace zarvo::mp3
