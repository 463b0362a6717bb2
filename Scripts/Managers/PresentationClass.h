// The deck as the language model writes it: a title and slides of points.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/Fields.h"

namespace zarvo {

struct PresentationClass {
    struct Slide {
        std::string title;
        std::optional<std::vector<std::string>> content;  // the slide's points
    };
    struct Root {
        std::string title;
        std::optional<std::vector<std::optional<Slide>>> slides;
    };
};

}  // namespace zarvo

template <>
struct zarvo::json::Fields<zarvo::PresentationClass::Slide> {
    using T = zarvo::PresentationClass::Slide;
    static constexpr auto list =
        std::make_tuple(member("title", &T::title), member("content", &T::content));
};

template <>
struct zarvo::json::Fields<zarvo::PresentationClass::Root> {
    using T = zarvo::PresentationClass::Root;
    static constexpr auto list =
        std::make_tuple(member("title", &T::title), member("slides", &T::slides));
};
