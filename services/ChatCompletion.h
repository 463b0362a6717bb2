// POST /v1/chat/completions for model gpt-3.5-turbo. Whatever the prompt, the reply is a deck
// about the topic the last user message names between its first pair of double quotes (the whole
// message when there is no such pair), as the app's prompt asks for.
// Content modes: "fenced" (deck inside a ```json fence), "sentence" (a lead-in sentence before
// the deck), "lenient" (the deck as a careless model writes it), "emptypoints" (one slide
// without points), "noslides" ("slides": []), "emptycontent" (an empty message) and
// "nochoices" ("choices": []).
#pragma once

#include <string>
#include <string_view>

#include "services/DeckMaker.h"
#include "services/Exchange.h"

namespace zarvo::services {

inline constexpr std::string_view kChatPath = "/v1/chat/completions";
inline constexpr std::string_view kChatModel = "gpt-3.5-turbo";

// `contentSlides`: how many slides the deck has (DeckShape.h).
Answer AnswerChatCompletion(const Incoming& in, std::string_view key, std::string_view mode,
                            int contentSlides = kDeckSlides);

// The topic a prompt asks about.
std::string TopicFromPrompt(std::string_view prompt);

}  // namespace zarvo::services
