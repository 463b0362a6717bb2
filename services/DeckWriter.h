// A deck as the text a chat reply carries:
//   {"title":"...","slides":[{"title":"...","content":["point", ...]}, ...]}
#pragma once

#include <string>

#include "services/Deck.h"

namespace zarvo::services {

// Strict JSON, indented the way the language model writes it.
std::string DeckJson(const Deck& deck);
// The same deck the way a careless model writes it: single-quoted strings, a /* */ and a //
// comment, member names in other letter cases ("Title", "SLIDES", "Content").
std::string DeckLenientText(const Deck& deck);

}  // namespace zarvo::services
