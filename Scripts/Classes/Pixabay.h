// The reply of a video-search web service, member for member as the service names them, ready
// for the JSON reader. No operation of the app calls the service yet. A new record holds 0 in
// every integer and none in every other member.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/Fields.h"

namespace zarvo {

// Only groups the records below.
struct Pixabay {
    // One rendition of a video; Large, Medium, Small and Tiny share these members.
    struct Large {
        // A none here stays distinct from an empty text, but a width, height or size of 0 cannot
        // be told from one that was never filled in.
        std::optional<std::string> url;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t size = 0;
    };
    // A type of its own, although its members equal those of Large: Fields is specialized by type,
    // so each rendition needs its own specialization below.
    struct Medium {
        std::optional<std::string> url;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t size = 0;
    };
    struct Small {
        std::optional<std::string> url;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t size = 0;
    };
    struct Tiny {
        std::optional<std::string> url;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t size = 0;
    };
    // The renditions of one video.
    struct Videos {
        // Each rendition may be none, so test it before reading its url or size. std::optional
        // needs a complete type, which is why the four renditions stand before this record, and
        // this one before Hit.
        std::optional<Large> large;
        std::optional<Medium> medium;
        std::optional<Small> small;
        std::optional<Tiny> tiny;
    };
    // One found video.
    struct Hit {
        std::int32_t id = 0;
        std::optional<std::string> pageURL;
        std::optional<std::string> type;
        std::optional<std::string> tags;
        std::int32_t duration = 0;
        // Text, unlike the numeric id and user_id.
        std::optional<std::string> picture_id;
        std::optional<Videos> videos;
        std::int32_t views = 0;
        std::int32_t downloads = 0;
        std::int32_t likes = 0;
        std::int32_t comments = 0;
        std::int32_t user_id = 0;
        std::optional<std::string> user;
        std::optional<std::string> userImageURL;
    };
    // The reply.
    struct Root {
        std::int32_t total = 0;
        std::int32_t totalHits = 0;
        // None and an empty list are different states, and a reader has to allow for both. The
        // number of records held is hits->size(); total and totalHits are separate numbers that
        // nothing here ties to it.
        std::optional<std::vector<Hit>> hits;
    };
};

namespace detail {
// Builds the field list for the four rendition types from one place. It is a template because
// &T::url has a different type for each record; a T that lacks one of the four members does not
// compile. It is constexpr so that the lists below can be constants.
template <class T>
constexpr auto RenditionFields() {
    using json::member;
    // A tuple and not an array, since the entries differ in type: url points to an optional
    // string, the others to integers.
    return std::make_tuple(member("url", &T::url), member("width", &T::width),
                           member("height", &T::height), member("size", &T::size));
}
}  // namespace detail

}  // namespace zarvo

// The specializations stand outside namespace zarvo and name it in full. Each must be declared
// before code that uses Fields for its type, so keep them in this header beside the records.
template <>
struct zarvo::json::Fields<zarvo::Pixabay::Large> {
    static constexpr auto list = zarvo::detail::RenditionFields<zarvo::Pixabay::Large>();
};
template <>
struct zarvo::json::Fields<zarvo::Pixabay::Medium> {
    static constexpr auto list = zarvo::detail::RenditionFields<zarvo::Pixabay::Medium>();
};
template <>
struct zarvo::json::Fields<zarvo::Pixabay::Small> {
    static constexpr auto list = zarvo::detail::RenditionFields<zarvo::Pixabay::Small>();
};
template <>
struct zarvo::json::Fields<zarvo::Pixabay::Tiny> {
    static constexpr auto list = zarvo::detail::RenditionFields<zarvo::Pixabay::Tiny>();
};

template <>
struct zarvo::json::Fields<zarvo::Pixabay::Videos> {
    using T = zarvo::Pixabay::Videos;
    // Plain member is found here because the specialization belongs to zarvo::json;
    // RenditionFields lives in zarvo::detail and needs a using declaration for it.
    static constexpr auto list =
        std::make_tuple(member("large", &T::large), member("medium", &T::medium),
                        member("small", &T::small), member("tiny", &T::tiny));
};

template <>
struct zarvo::json::Fields<zarvo::Pixabay::Hit> {
    using T = zarvo::Pixabay::Hit;
    // Holds one entry for each of the 14 members of Hit. The compiler does not notice a member
    // left out, so a new member needs its entry added here by hand.
    static constexpr auto list = std::make_tuple(
        member("id", &T::id), member("pageURL", &T::pageURL), member("type", &T::type),
        member("tags", &T::tags), member("duration", &T::duration),
        member("picture_id", &T::picture_id), member("videos", &T::videos),
        member("views", &T::views), member("downloads", &T::downloads), member("likes", &T::likes),
        member("comments", &T::comments), member("user_id", &T::user_id), member("user", &T::user),
        member("userImageURL", &T::userImageURL));
};

template <>
struct zarvo::json::Fields<zarvo::Pixabay::Root> {
    using T = zarvo::Pixabay::Root;
    static constexpr auto list = std::make_tuple(
        member("total", &T::total), member("totalHits", &T::totalHits), member("hits", &T::hits));
};
