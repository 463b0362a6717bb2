// A stand-in server on a free port of 127.0.0.1 for each test, with the requests the app makes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "services/StandInServer.h"
#include "tests/unit/services/StandInClient.h"

namespace zarvo::test {

inline constexpr const char* kKey = "offline-key";
inline constexpr const char* kChatTarget = "/v1/chat/completions";
inline constexpr const char* kModerationTarget = "/v1/moderations";

// The prompt the app sends for a deck about `topic`.
std::string AppPrompt(const std::string& topic);
// A chat completion request body as the app sends it, with one user message.
std::string ChatBody(const std::string& userMessage);
std::string ModerationBody(const std::string& input);

class StandInTest : public ::testing::Test {
  protected:
    explicit StandInTest(services::StandInServer::Options options = {})
        : server(std::move(options)) {}
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    ClientReply PostJson(const std::string& path, const std::string& body,
                         const std::string& key = kKey) {
        return Send(server.port(), "POST", path,
                    {{"Authorization", "Bearer " + key}, {"Content-Type", "application/json"}},
                    body);
    }
    ClientReply Chat(const std::string& topic) {
        return PostJson(kChatTarget, ChatBody(AppPrompt(topic)));
    }
    ClientReply Moderate(const std::string& input) {
        return PostJson(kModerationTarget, ModerationBody(input));
    }
    ClientReply Get(const std::string& target) { return Send(server.port(), "GET", target); }

    services::StandInServer server;
};

}  // namespace zarvo::test
