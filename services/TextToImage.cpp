#include "services/TextToImage.h"

#include <algorithm>
#include <charconv>
#include <string>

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

std::string QueryValue(const Incoming& in, std::string_view name) {
    for (const auto& [key, value] : in.query) {
        if (key == name) return value;
    }
    return {};
}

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
    target = target.substr(0, target.find('?'));
    const std::string_view prefix = "/prompt/";
    if (target.size() <= prefix.size() || target.substr(0, prefix.size()) != prefix) return {};
    return DecodeUrlComponent(target.substr(prefix.size()), true);
}

}  // namespace

bool IsImagePath(std::string_view path) {
    return path == kImagePathPrefix || path.starts_with(std::string(kImagePathPrefix) + "/");
}

const std::string& FixedPicture::Bytes() {
    std::call_once(drawn_, [this] {
        bytes_ =
            EncodeJpeg(DrawPicture("a picture for every slide", width_, height_), kJpegQuality);
    });
    return bytes_;
}

Answer AnswerTextToImage(const Incoming& in, FixedPicture* fixed) {
    if (auto refusal = CheckMethod(in, "GET")) return *refusal;
    if (QueryValue(in, "nologo") != "true") {
        return ErrorAnswer(400, "The query must include nologo=true.", "invalid_parameter");
    }
    const auto prompt = PromptOf(in);
    if (prompt.find_first_not_of(' ') == std::string::npos) {
        return ErrorAnswer(400, "The path must name a prompt: /prompt/<text>.", "missing_prompt");
    }
    if (fixed) return MakeAnswer(200, "image/jpeg", fixed->Bytes());
    const auto picture = DrawPicture(prompt, Side(in, "width"), Side(in, "height"));
    return MakeAnswer(200, "image/jpeg", EncodeJpeg(picture, kJpegQuality));
}

}  // namespace zarvo::services
