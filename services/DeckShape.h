// The shape of the deck the stand-ins serve: how many content slides the chat completion writes
// and, when set, one picture size that every text-to-image request gets. Benchmarks use it to
// measure long decks and large pictures through the whole app; the default serves as ever.
#pragma once

#include <string_view>

#include "services/DeckMaker.h"

namespace zarvo::services {

struct DeckShape {
    int contentSlides = kDeckSlides;
    // 0 x 0: the size the request asks for (512x512 when it asks for none), drawn per prompt.
    // Set: that size for every request, drawn once and served as copies, so serving a long deck
    // of large pictures costs the stand-in next to nothing.
    int pictureWidth = 0, pictureHeight = 0;
};

inline constexpr int kMostContentSlides = 200;
inline constexpr int kLargestServedSide = 8192;

// "N", 1..kMostContentSlides.
bool ParseContentSlides(std::string_view text, int& slides);
// "WxH", each side 16..kLargestServedSide.
bool ParsePictureSize(std::string_view text, int& width, int& height);

}  // namespace zarvo::services
