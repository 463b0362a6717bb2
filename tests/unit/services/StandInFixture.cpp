/*
 * Builds the request texts that the service tests send: a deck prompt travels as the user message
 * of a chat body, while a moderation input is wrapped directly.
 */
#include "tests/unit/services/StandInFixture.h"

#include <nlohmann/json.hpp>

namespace zarvo::test {

std::string AppPrompt(const std::string& topic) {
    return "Make a powerpoint presentation with five slides about the topic \"" + topic +
           "\" with each slide having around 200 words. Answer should be as a valid json object "
           "with this structure: 1) 'title' field 2) 'slides' field representing array of slides "
           "3) Each 'slide' having: 'title', 'content' fields. Also, 'content' is a list of "
           "strings representing points";
}

std::string ChatBody(const std::string& userMessage) {
    // The extra pair of braces makes `messages` an array holding one object; the library escapes
    // the quotes in the prompt.
    return nlohmann::json{{"model", "gpt-3.5-turbo"},
                          {"messages", {{{"role", "user"}, {"content", userMessage}}}}}
        .dump();
}

std::string ModerationBody(const std::string& input) {
    return nlohmann::json{{"input", input}}.dump();
}

}  // namespace zarvo::test
