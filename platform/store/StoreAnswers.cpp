/*
 * Turns the text of the store settings into a StoreAnswers value. ParseStoreAnswers splits the
 * text into items, Apply finds the field that belongs to each name, and the two readers convert
 * the value. One bad item rejects the whole text, so values already applied from earlier items are
 * dropped with it.
 */
#include "platform/store/StoreAnswers.h"

#include <charconv>
#include <cstdlib>

namespace zarvo::store {
namespace {

bool ReadInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The number must fill the whole text: "12" is read, while "12x", an empty text and a value
    // too large for int are refused.
    return ec == std::errc{} && ptr == end;
}

bool ReadTakes(std::string_view text, Takes& out) {
    if (text == "never") {
        out = Takes::Never();
        return true;
    }
    // A digit and a unit are the least that can be valid, so a bare "f" or "s" stops here.
    if (text.size() < 2) return false;
    const char unit = text.back();
    text.remove_suffix(1);
    if (unit == 'f') {
        int frames = 0;
        if (!ReadInt(text, frames) || frames < 0) return false;
        out = Takes::Frames(frames);
        return true;
    }
    if (unit == 's') {
        // strtod needs a terminating zero, which a string_view into the middle of the settings
        // does not have.
        const std::string copy(text);
        char* end = nullptr;
        const double seconds = std::strtod(copy.c_str(), &end);
        // Written as !(seconds >= 0) so that NaN, which strtod accepts, is refused too; the upper
        // bound also catches infinity.
        if (end != copy.c_str() + copy.size() || !(seconds >= 0) || seconds > 86400) return false;
        out = Takes::Seconds(seconds);
        return true;
    }
    return false;
}

bool Apply(std::string_view name, std::string_view value, StoreAnswers& a) {
    struct Code {
        std::string_view name;
        int StoreAnswers::*field;
    };
    static constexpr Code kCodes[] = {
        {"check-error", &StoreAnswers::checkError},
        {"complete-error", &StoreAnswers::completeError},
        {"review-request-error", &StoreAnswers::reviewRequestError},
        {"review-launch-error", &StoreAnswers::reviewLaunchError},
    };
    struct Time {
        std::string_view name;
        Takes StoreAnswers::*field;
    };
    static constexpr Time kTimes[] = {
        {"check-takes", &StoreAnswers::check},
        {"update-takes", &StoreAnswers::update},
        {"complete-takes", &StoreAnswers::complete},
        {"review-request-takes", &StoreAnswers::reviewRequest},
        {"review-launch-takes", &StoreAnswers::reviewLaunch},
    };
    if (name == "availability") {
        int v = 0;
        // Unlike the error codes below, which take any int, this value is held to the four known
        // ones.
        if (!ReadInt(value, v) || v < 0 || v > 3) return false;
        a.availability = v;
        return true;
    }
    for (const Code& c : kCodes)
        if (name == c.name) return ReadInt(value, a.*(c.field));
    for (const Time& t : kTimes)
        if (name == t.name) return ReadTakes(value, a.*(t.field));
    return false;
}

}  // namespace

std::expected<StoreAnswers, std::string> ParseStoreAnswers(std::string_view text) {
    StoreAnswers answers;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_of(" ,\t", at);
        const std::string_view item =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // Steps over one separator, so a comma followed by a blank leaves an empty item, which is
        // skipped. A name given twice keeps its last value.
        at = end == std::string_view::npos ? text.size() : end + 1;
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos ||
            !Apply(item.substr(0, eq), item.substr(eq + 1), answers))
            return std::unexpected("not a store answer: '" + std::string(item) + "'");
    }
    return answers;
}

}  // namespace zarvo::store
