// Writes a five-slide deck about a topic. The slides and their points come from fixed pools,
// chosen by a hash of the topic: the same topic always gets the same deck, different topics
// mostly different ones. Every point is one sentence of at most 20 words naming the topic.
#pragma once

#include <string_view>

#include "services/Deck.h"

namespace zarvo::services {

inline constexpr int kDeckSlides = 5;

Deck MakeDeck(std::string_view topic);

}  // namespace zarvo::services
