// The video module: single frames out of video files, for thumbnails, and the probe for a video
// stream. Built apart from the gallery and loaded by it at first use (see VideoModule.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>

#include "platform/gallery/VideoModule.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace zarvo::gallery {
namespace {

// Local files only, and only real video containers: no network protocols, no playlists or concat
// lists that would pull in other files, no still-image demuxers.
constexpr const char* kProtocols = "file";
constexpr const char* kContainers = "mov,matroska,avi,mpeg,mpegts,flv,ogg,asf";
// Bounds the work on a file whose video never yields a frame.
constexpr int kMaxVideoPackets = 3000;
constexpr int kMaxSide = 16384;

struct FormatClose {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct SwsFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct DictFree {
    void operator()(AVDictionary* d) const { av_dict_free(&d); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatClose>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using SwsPtr = std::unique_ptr<SwsContext, SwsFree>;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// libav writes its own complaints about broken files to standard error; the caller reports the
// failure once in our log instead.
void QuietLibav() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

std::expected<FormatPtr, std::string> OpenInput(const std::string& path) {
    QuietLibav();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::unexpected("no such file");

    AVDictionary* raw = nullptr;
    av_dict_set(&raw, "protocol_whitelist", kProtocols, 0);
    av_dict_set(&raw, "format_whitelist", kContainers, 0);
    std::unique_ptr<AVDictionary, DictFree> options(raw);

    AVFormatContext* context = nullptr;
    // "file:" so that a path that looks like a URL is still read as a file.
    AVDictionary* opts = options.release();
    const int opened = avformat_open_input(&context, ("file:" + path).c_str(), nullptr, &opts);
    options.reset(opts);
    if (opened < 0) return std::unexpected("not a video file (" + AvError(opened) + ")");
    FormatPtr format(context);
    if (const int found = avformat_find_stream_info(format.get(), nullptr); found < 0)
        return std::unexpected("cannot read the video's streams (" + AvError(found) + ")");
    return format;
}

struct VideoStream {
    int index = -1;
    const AVCodec* codec = nullptr;
};

std::expected<VideoStream, std::string> FindVideo(AVFormatContext& format) {
    VideoStream video;
    video.index = av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, &video.codec, 0);
    if (video.index == AVERROR_DECODER_NOT_FOUND)
        return std::unexpected("no decoder for the video");
    if (video.index < 0 || !video.codec) return std::unexpected("no video stream");
    return video;
}

std::expected<CodecPtr, std::string> OpenDecoder(const AVStream& stream, const AVCodec& codec) {
    CodecPtr decoder(avcodec_alloc_context3(&codec));
    if (!decoder) return std::unexpected("out of memory");
    if (const int rc = avcodec_parameters_to_context(decoder.get(), stream.codecpar); rc < 0)
        return std::unexpected("bad video parameters (" + AvError(rc) + ")");
    // One frame is wanted; frame threads would only add delay before it comes out.
    decoder->thread_count = 1;
    if (const int rc = avcodec_open2(decoder.get(), &codec, nullptr); rc < 0)
        return std::unexpected("cannot open the video decoder (" + AvError(rc) + ")");
    return decoder;
}

// Picks the frame shown at `target` (in stream time): the last one that starts at or before it.
// Without a target the first decoded frame is taken.
class FramePicker {
  public:
    explicit FramePicker(std::int64_t target) : target_(target) {}

    // Takes `frame`'s content; true once the choice is made.
    bool Offer(AVFrame& frame) {
        const std::int64_t pts = frame.best_effort_timestamp;
        if (target_ == AV_NOPTS_VALUE || pts == AV_NOPTS_VALUE || pts > target_) {
            if (!chosen_) Keep(frame);
            return true;
        }
        Keep(frame);
        return pts == target_;
    }
    AVFrame* chosen() const { return chosen_.get(); }

  private:
    void Keep(AVFrame& frame) {
        if (!chosen_) chosen_.reset(av_frame_alloc());
        if (!chosen_) return;
        av_frame_unref(chosen_.get());
        av_frame_move_ref(chosen_.get(), &frame);
    }
    std::int64_t target_;
    FramePtr chosen_;
};

// Receives every frame the decoder has ready; true once the picker has its frame.
bool Drain(AVCodecContext& decoder, AVFrame& frame, FramePicker& picker) {
    while (avcodec_receive_frame(&decoder, &frame) == 0) {
        const bool done = picker.Offer(frame);
        av_frame_unref(&frame);
        if (done) return true;
    }
    return false;
}

std::expected<void, std::string> DecodeUntilPicked(AVFormatContext& format,
                                                   const VideoStream& video,
                                                   AVCodecContext& decoder, FramePicker& picker) {
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    if (!packet || !frame) return std::unexpected("out of memory");
    int videoPackets = 0;
    while (videoPackets < kMaxVideoPackets) {
        if (av_read_frame(&format, packet.get()) < 0)
            break;  // end of file, or unreadable from here
        if (packet->stream_index != video.index) {
            av_packet_unref(packet.get());
            continue;
        }
        ++videoPackets;
        if (avcodec_send_packet(&decoder, packet.get()) == AVERROR(EAGAIN)) {
            if (Drain(decoder, *frame, picker)) return {};
            avcodec_send_packet(&decoder, packet.get());
        }
        av_packet_unref(packet.get());
        // A damaged packet is skipped; later ones may still decode.
        if (Drain(decoder, *frame, picker)) return {};
    }
    avcodec_send_packet(&decoder, nullptr);  // flush the frames the decoder still holds
    Drain(decoder, *frame, picker);
    if (!picker.chosen()) return std::unexpected("no decodable video frame");
    return {};
}

void SeekNear(AVFormatContext& format, const AVStream& stream, AVCodecContext& decoder,
              std::int64_t target) {
    // To the key frame at or before the target; if the file cannot seek, decoding from the start
    // still reaches the frame, only slower.
    if (av_seek_frame(&format, stream.index, target, AVSEEK_FLAG_BACKWARD) >= 0)
        avcodec_flush_buffers(&decoder);
}

// YUVJ formats are full-range YUV under an old name; swscale wants the plain name plus the range.
AVPixelFormat PlainFormat(AVPixelFormat format, bool& fullRange) {
    switch (format) {
        case AV_PIX_FMT_YUVJ420P:
            fullRange = true;
            return AV_PIX_FMT_YUV420P;
        case AV_PIX_FMT_YUVJ422P:
            fullRange = true;
            return AV_PIX_FMT_YUV422P;
        case AV_PIX_FMT_YUVJ444P:
            fullRange = true;
            return AV_PIX_FMT_YUV444P;
        case AV_PIX_FMT_YUVJ440P:
            fullRange = true;
            return AV_PIX_FMT_YUV440P;
        case AV_PIX_FMT_YUVJ411P:
            fullRange = true;
            return AV_PIX_FMT_YUV411P;
        default:
            return format;
    }
}

void FitInside(int w, int h, int maxSize, int& outW, int& outH) {
    outW = w;
    outH = h;
    const int longer = std::max(w, h);
    if (maxSize <= 0 || longer <= maxSize) return;
    const double scale = static_cast<double>(maxSize) / longer;
    outW = w >= h ? maxSize : std::max(1, static_cast<int>(std::lround(w * scale)));
    outH = h > w ? maxSize : std::max(1, static_cast<int>(std::lround(h * scale)));
}

std::expected<image::Picture, std::string> ToPicture(const AVFrame& frame, int maxSize) {
    const int w = frame.width, h = frame.height;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return std::unexpected("video frame size " + std::to_string(w) + "x" + std::to_string(h) +
                               " is out of range");
    bool fullRange = frame.color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat source = PlainFormat(static_cast<AVPixelFormat>(frame.format), fullRange);
    if (!sws_isSupportedInput(source)) return std::unexpected("unsupported video pixel format");

    int outW = 0, outH = 0;
    FitInside(w, h, maxSize, outW, outH);
    const int flags = (outW < w ? SWS_AREA : SWS_BILINEAR) | SWS_ACCURATE_RND;
    SwsPtr scaler(sws_getContext(w, h, source, outW, outH, AV_PIX_FMT_RGBA, flags, nullptr, nullptr,
                                 nullptr));
    if (!scaler) return std::unexpected("cannot convert the video frame");
    const int* coefficients = sws_getCoefficients(frame.colorspace);
    // Fails harmlessly for RGB sources, which have no YUV coefficients to set.
    sws_setColorspaceDetails(scaler.get(), coefficients, fullRange ? 1 : 0, coefficients, 1, 0,
                             1 << 16, 1 << 16);

    // swscale's vector code may write past a tight row, so it draws into a padded buffer first.
    std::uint8_t* planes[4] = {};
    int strides[4] = {};
    if (av_image_alloc(planes, strides, outW, outH, AV_PIX_FMT_RGBA, 64) < 0)
        return std::unexpected("out of memory");
    std::unique_ptr<std::uint8_t, decltype(&av_free)> buffer(planes[0], &av_free);
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, h, planes, strides);

    try {
        image::Picture picture;
        picture.width = outW;
        picture.height = outH;
        picture.rgba.resize(std::size_t{4} * outW * outH);
        av_image_copy_plane(picture.rgba.data(), outW * 4, planes[0], strides[0], outW * 4, outH);
        return picture;
    } catch (const std::bad_alloc&) {
        return std::unexpected("out of memory");
    }
}

std::expected<image::Picture, std::string> ReadVideoFrame(const std::string& path, int maxSize,
                                                          double seconds) {
    auto format = OpenInput(path);
    if (!format) return std::unexpected(format.error());
    auto video = FindVideo(**format);
    if (!video) return std::unexpected(video.error());
    const AVStream& stream = *(*format)->streams[video->index];
    auto decoder = OpenDecoder(stream, *video->codec);
    if (!decoder) return std::unexpected(decoder.error());

    std::int64_t target = AV_NOPTS_VALUE;
    if (seconds >= 0 && std::isfinite(seconds)) {
        const auto micros =
            static_cast<std::int64_t>(std::llround(std::min(seconds, 1e9) * AV_TIME_BASE));
        target = av_rescale_q(micros, AV_TIME_BASE_Q, stream.time_base);
        if (stream.start_time != AV_NOPTS_VALUE) target += stream.start_time;
        SeekNear(**format, stream, **decoder, target);
    }

    FramePicker picker(target);
    if (auto decoded = DecodeUntilPicked(**format, *video, **decoder, picker); !decoded)
        return std::unexpected(decoded.error());
    return ToPicture(*picker.chosen(), maxSize);
}

bool HasVideoStream(const std::string& path) {
    auto format = OpenInput(path);
    return format && FindVideo(**format).has_value();
}

const VideoModule kModule{kVideoModuleVersion, sizeof(image::Picture), &ReadVideoFrame,
                          &HasVideoStream};

}  // namespace
}  // namespace zarvo::gallery

extern "C" __attribute__((visibility("default"))) const zarvo::gallery::VideoModule*
zarvo_video_module() {
    return &zarvo::gallery::kModule;
}
