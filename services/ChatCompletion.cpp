#include "services/ChatCompletion.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "services/DeckMaker.h"
#include "services/DeckWriter.h"
#include "services/ErrorReply.h"
#include "services/Randomness.h"
#include "services/RequestChecks.h"
#include "services/TextCase.h"

namespace zarvo::services {
namespace {

using nlohmann::json;

constexpr std::string_view kFallbackTopic = "General Knowledge";

// What the deck's message content becomes in each mode.
std::string DeckContent(std::string_view topic, std::string_view mode, int contentSlides) {
    Deck deck = MakeDeck(topic, contentSlides);
    if (mode == "emptycontent") return "";
    if (mode == "lenient") return DeckLenientText(deck);
    if (mode == "noslides") deck.slides.clear();
    if (mode == "emptypoints") deck.slides[deck.slides.size() / 2].points.clear();
    const auto text = DeckJson(deck);
    if (mode == "fenced") return "```json\n" + text + "\n```";
    if (mode == "sentence") return "Here is your presentation: " + text;
    return text;
}

// Roughly four characters per token, as for English text.
int ApproxTokens(std::string_view text) {
    // Adding 3 rounds up: 4 bytes give 1, 5 give 2 and an empty text 0. Bytes are counted, so
    // non-ASCII text comes out higher.
    return static_cast<int>((text.size() + 3) / 4);
}

std::optional<Answer> CheckMessages(const json& body) {
    const auto messages = body.find("messages");
    if (messages == body.end()) {
        return ErrorAnswer(400, "Missing required parameter: 'messages'.",
                           "missing_required_parameter");
    }
    if (!messages->is_array()) {
        return ErrorAnswer(400, "Invalid type for 'messages': expected an array.", "invalid_type");
    }
    // PromptOf falls back to back(), which needs at least one message.
    if (messages->empty()) {
        return ErrorAnswer(
            400, "Invalid 'messages': empty array. Expected an array with minimum length 1.",
            "empty_array");
    }
    for (std::size_t i = 0; i < messages->size(); ++i) {
        const auto& message = (*messages)[i];
        const auto name = "messages[" + std::to_string(i) + "]";
        if (!message.is_object()) {
            return ErrorAnswer(400, "Invalid type for '" + name + "': expected an object.",
                               "invalid_type");
        }
        // Content has to be a string because PromptOf and the token count read it with get_ref,
        // which throws on another type; null content is refused here too.
        for (const char* member : {"role", "content"}) {
            const auto value = message.find(member);
            if (value == message.end() || !value->is_string()) {
                return ErrorAnswer(
                    400, "Invalid type for '" + name + "." + member + "': expected a string.",
                    "invalid_type");
            }
        }
    }
    return std::nullopt;
}

std::optional<Answer> CheckModel(const json& body) {
    const auto model = body.find("model");
    if (model == body.end()) {
        return ErrorAnswer(400, "You must provide a model parameter.",
                           "missing_required_parameter");
    }
    if (!model->is_string()) {
        return ErrorAnswer(400, "Invalid type for 'model': expected a string.", "invalid_type");
    }
    if (model->get_ref<const std::string&>() != kChatModel) {
        return ErrorAnswer(404,
                           "The model `" + model->get<std::string>() +
                               "` does not exist or you do not have access to it.",
                           "model_not_found");
    }
    return std::nullopt;
}

// The content of the last message from the user, else of the last message.
const std::string& PromptOf(const json& messages) {
    // Walking backwards finds the user's latest message even when an assistant message follows it.
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        if (it->at("role") == "user") return it->at("content").get_ref<const std::string&>();
    }
    return messages.back().at("content").get_ref<const std::string&>();
}

}  // namespace

std::string TopicFromPrompt(std::string_view prompt) {
    const auto open = prompt.find('"');
    // With no opening quote, close becomes npos as well; searching from open + 1 would wrap round
    // to 0.
    const auto close = open == std::string_view::npos ? open : prompt.find('"', open + 1);
    if (close != std::string_view::npos) {
        // For 'Talk on "tea" or "milk"' open is 8 and close 12, so 3 characters from 9 give tea. A
        // blank pair falls through to the whole prompt.
        const auto quoted = TrimSpaces(prompt.substr(open + 1, close - open - 1));
        if (!quoted.empty()) return std::string(quoted);
    }
    const auto whole = TrimSpaces(prompt);
    return std::string(whole.empty() ? kFallbackTopic : whole);
}

Answer AnswerChatCompletion(const Incoming& in, std::string_view key, std::string_view mode,
                            int contentSlides) {
    if (auto refusal = CheckMethod(in, "POST")) return *refusal;
    if (auto refusal = CheckBearer(in, key)) return *refusal;
    if (auto refusal = CheckJsonContentType(in)) return *refusal;
    const json body = json::parse(in.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return InvalidJsonAnswer();
    if (auto refusal = CheckModel(body)) return *refusal;
    if (auto refusal = CheckMessages(body)) return *refusal;

    const auto& messages = body.at("messages");
    const auto content = DeckContent(TopicFromPrompt(PromptOf(messages)), mode, contentSlides);
    int promptTokens = 0;
    for (const auto& message : messages) {
        promptTokens += 4 + ApproxTokens(message.at("content").get_ref<const std::string&>());
    }
    const int completionTokens = ApproxTokens(content);

    nlohmann::ordered_json choices = nlohmann::ordered_json::array();
    if (mode != "nochoices") {
        choices.push_back({{"index", 0},
                           {"message", {{"role", "assistant"}, {"content", content}}},
                           {"logprobs", nullptr},
                           {"finish_reason", "stop"}});
    }
    const nlohmann::ordered_json reply = {{"id", "chatcmpl-" + RandomHex(29)},
                                          {"object", "chat.completion"},
                                          {"created", static_cast<long long>(std::time(nullptr))},
                                          {"model", "gpt-3.5-turbo-0125"},
                                          {"choices", choices},
                                          {"usage",
                                           {{"prompt_tokens", promptTokens},
                                            {"completion_tokens", completionTokens},
                                            {"total_tokens", promptTokens + completionTokens}}},
                                          {"system_fingerprint", nullptr}};
    return MakeAnswer(200, "application/json",
                      reply.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace zarvo::services
