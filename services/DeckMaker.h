// Writes a deck about a topic, five content slides unless asked for another number. The slides and
// their points come from fixed pools, chosen by a hash of the topic: the same topic always gets the
// same deck, different topics mostly different ones. Every point is one sentence of at most 20
// words naming the topic.
#pragma once

#include <string_view>

#include "services/Deck.h"

namespace zarvo::services {

inline constexpr int kDeckSlides = 5;

// An opening, middles and a closing (one slide is the opening alone); a deck longer than the pool
// of middles goes through it again in the same order.
Deck MakeDeck(std::string_view topic, int contentSlides = kDeckSlides);

}  // namespace zarvo::services
