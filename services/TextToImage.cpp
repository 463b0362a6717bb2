/*
 * Answers image requests with a JPEG, either drawn for the request or the one shared FixedPicture.
 * AnswerTextToImage checks the method, then the nologo flag, then the prompt, and only then
 * chooses the source, so a bad request is refused even when the picture is fixed. Drawing per
 * request goes straight to DrawPicture with sides limited by Side, while the fixed picture goes
 * through DrawServedPicture, which can enlarge a smaller drawing.
 */
#include "services/TextToImage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "services/ErrorReply.h"
#include "services/JpegWriter.h"
#include "services/PictureMaker.h"
#include "services/RequestChecks.h"
#include "services/UrlDecode.h"

namespace zarvo::services {
namespace {

constexpr int kDefaultSide = 512;
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 2048;
constexpr int kJpegQuality = 80;

// The first parameter of that name wins. A missing one and one with an empty value look the same
// to the caller.
std::string QueryValue(const Incoming& in, std::string_view name) {
    for (const auto& [key, value] : in.query) {
        if (key == name) return value;
    }
    return {};
}

// Never refuses a size. Text that is not wholly a number, such as "12x" or nothing, gives 512. A
// number is clamped, so 5 gives 16 and 5000 gives 2048, and one too large for an int goes to the
// limit on its side of zero.
int Side(const Incoming& in, std::string_view name) {
    const auto text = QueryValue(in, name);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != text.data() + text.size()) {
        return kDefaultSide;
    }
    if (ec == std::errc::result_out_of_range) {
        return text.front() == '-' ? kSmallestSide : kLargestSide;
    }
    return std::clamp(value, kSmallestSide, kLargestSide);
}

// The prompt from the target as sent: the library's decoded path cannot tell a '+' meaning a
// blank from an escaped plus sign.
std::string PromptOf(const Incoming& in) {
    std::string_view target = in.target;
    // The query is cut off before decoding, so an escaped question mark (%3F) stays part of the
    // prompt.
    target = target.substr(0, target.find('?'));
    const std::string_view prefix = "/prompt/";
    if (target.size() <= prefix.size() || target.substr(0, prefix.size()) != prefix) return {};
    return DecodeUrlComponent(target.substr(prefix.size()), true);
}

// A picture of `width` x `height` for the fixed size: one of more than kMostDrawnPixels is drawn
// smaller and enlarged (bilinear), since drawing works on floats and a 12-megapixel canvas
// would take more memory than the app it serves. The drawing is smooth, so little is lost.
constexpr double kMostDrawnPixels = 2.0 * 1024 * 1024;

Picture DrawServedPicture(std::string_view prompt, int width, int height) {
    const double pixels = static_cast<double>(width) * height;
    if (pixels <= kMostDrawnPixels) return DrawPicture(prompt, width, height);
    // Rounded up to a whole factor so the drawing stays near or below the limit. For 4000 x 3000
    // the ratio is about 5.7 and its root 2.4, so the factor is 3 and the drawing is 1334 x 1000.
    const double factor = std::ceil(std::sqrt(pixels / kMostDrawnPixels));
    const Picture small =
        DrawPicture(prompt, std::max(1, static_cast<int>(std::ceil(width / factor))),
                    std::max(1, static_cast<int>(std::ceil(height / factor))));
    Picture out{width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    // Maps the centre of an output pixel to the small picture: `low` is the nearer-to-zero
    // neighbour and `weight` the share of the next one. At 4000 from 1334, pixel 0 lands at -0.33,
    // which the clamps turn into neighbour 0 with weight 0, so nothing is read before the edge.
    const auto source = [&](int size, int smallSize, int at, int& low, float& weight) {
        const double x = (at + 0.5) * smallSize / size - 0.5;
        low = std::clamp(static_cast<int>(std::floor(x)), 0, smallSize - 1);
        weight = static_cast<float>(std::clamp(x - low, 0.0, 1.0));
    };
    std::vector<int> columns(static_cast<std::size_t>(width));
    std::vector<float> columnWeights(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) source(width, small.width, x, columns[x], columnWeights[x]);
    auto* to = out.rgb.data();
    for (int y = 0; y < height; ++y) {
        int row = 0;
        float rowWeight = 0;
        source(height, small.height, y, row, rowWeight);
        const auto* top = &small.rgb[static_cast<std::size_t>(row) * small.width * 3];
        // In the last row the lower neighbour is the row itself, which keeps the read inside the
        // picture. `right` does the same for columns.
        const auto* bottom =
            &small.rgb[static_cast<std::size_t>(std::min(row + 1, small.height - 1)) * small.width *
                       3];
        for (int x = 0; x < width; ++x) {
            const int left = columns[x] * 3;
            const int right = std::min(columns[x] + 1, small.width - 1) * 3;
            const float w = columnWeights[x];
            for (int c = 0; c < 3; ++c) {
                const float upper = top[left + c] + (top[right + c] - top[left + c]) * w;
                const float lower = bottom[left + c] + (bottom[right + c] - bottom[left + c]) * w;
                *to++ = static_cast<std::uint8_t>(upper + (lower - upper) * rowWeight + 0.5f);
            }
        }
    }
    return out;
}

}  // namespace

bool IsImagePath(std::string_view path) {
    return path == kImagePathPrefix || path.starts_with(std::string(kImagePathPrefix) + "/");
}

const std::string& FixedPicture::Bytes() {
    // Requests arriving together wait here for a single drawing. After that bytes_ no longer
    // changes, so the returned reference can be read without a lock.
    std::call_once(drawn_, [this] {
        bytes_ = EncodeJpeg(DrawServedPicture("a picture for every slide", width_, height_),
                            kJpegQuality);
    });
    return bytes_;
}

Answer AnswerTextToImage(const Incoming& in, FixedPicture* fixed) {
    if (auto refusal = CheckMethod(in, "GET")) return *refusal;
    if (QueryValue(in, "nologo") != "true") {
        return ErrorAnswer(400, "The query must include nologo=true.", "invalid_parameter");
    }
    const auto prompt = PromptOf(in);
    // A prompt of blanks only counts as missing, and so does the empty one PromptOf returns for a
    // path without text after /prompt/.
    if (prompt.find_first_not_of(' ') == std::string::npos) {
        return ErrorAnswer(400, "The path must name a prompt: /prompt/<text>.", "missing_prompt");
    }
    if (fixed) return MakeAnswer(200, "image/jpeg", fixed->Bytes());
    const auto picture = DrawPicture(prompt, Side(in, "width"), Side(in, "height"));
    return MakeAnswer(200, "image/jpeg", EncodeJpeg(picture, kJpegQuality));
}

}  // namespace zarvo::services
