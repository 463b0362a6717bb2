/*
 * Checks that refused requests get the right status and code in one common JSON error envelope,
 * and that near misses are still accepted. Each table row gives a method, target and headers; the
 * shared test body sends them with a suitable payload and checks every part of the envelope. Two
 * further tests cover variations in header spelling and a server started with its own key.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/unit/services/StandInFixture.h"

namespace zarvo::test {
namespace {

using nlohmann::json;
using services::HeaderList;

// One request and the refusal it must get. `name` becomes part of the test's name, so it must be
// unique and hold only characters that GoogleTest accepts there.
struct Refusal {
    const char* name;
    const char* method;
    const char* target;
    HeaderList headers;
    int status;
    const char* code;
};

// Valid key and content type, for rows where something else has to cause the refusal.
const HeaderList kGoodHeaders{{"Authorization", "Bearer offline-key"},
                              {"Content-Type", "application/json"}};

class StandInRefusals : public StandInTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(StandInRefusals, UseTheErrorEnvelope) {
    const auto& c = GetParam();
    // Wrapping the target in std::string compares text; two char pointers would compare addresses.
    // Targets other than chat get the moderation body, including the image and unknown paths.
    const std::string body = std::string(c.target) == kChatTarget ? ChatBody(AppPrompt("kites"))
                                                                  : ModerationBody("kites");
    const auto reply = Send(server.port(), c.method, c.target, c.headers, body);
    // Separates a request that got no reply from one that was answered with the wrong status.
    ASSERT_TRUE(reply.received) << reply.error;
    EXPECT_EQ(reply.status, c.status) << reply.body;
    EXPECT_EQ(reply.contentType, "application/json");
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object check and prints the body instead of throwing.
    const auto root = json::parse(reply.body, nullptr, false);
    ASSERT_TRUE(root.is_object()) << reply.body;
    const auto& error = root["error"];
    EXPECT_TRUE(error["message"].is_string());
    EXPECT_TRUE(error["type"].is_string());
    // `param` must be present and null. contains() runs first because reading a missing key from a
    // const json object is undefined.
    EXPECT_TRUE(error.contains("param") && error["param"].is_null());
    EXPECT_EQ(error["code"], c.code);
    // Matters for the rows that send a key starting with `sk-secret`; neither the message nor
    // another field may quote it.
    EXPECT_EQ(reply.body.find("sk-secret"), std::string::npos) << "the key is never echoed";
}

// Each row spoils one thing and keeps the rest acceptable, so the code points to a single cause.
// ChatGet, for example, carries good headers and must give 405, not 401. The image rows without
// headers expect 400, since that endpoint asks for no key. `nologo` must be present and true:
// leaving it out and sending `false` are both refused.
INSTANTIATE_TEST_SUITE_P(
    StandIn, StandInRefusals,
    ::testing::Values(
        Refusal{"ChatWithoutKey",
                "POST",
                kChatTarget,
                {{"Content-Type", "application/json"}},
                401,
                "invalid_api_key"},
        Refusal{"ChatWrongKey",
                "POST",
                kChatTarget,
                {{"Authorization", "Bearer sk-secret-1"}, {"Content-Type", "application/json"}},
                401,
                "invalid_api_key"},
        Refusal{"ChatNotBearer",
                "POST",
                kChatTarget,
                {{"Authorization", "Basic offline-key"}, {"Content-Type", "application/json"}},
                401,
                "invalid_api_key"},
        Refusal{"ModerationWrongKey",
                "POST",
                kModerationTarget,
                {{"Authorization", "Bearer sk-secret-2"}, {"Content-Type", "application/json"}},
                401,
                "invalid_api_key"},
        Refusal{"ChatTextBody",
                "POST",
                kChatTarget,
                {{"Authorization", "Bearer offline-key"}, {"Content-Type", "text/plain"}},
                400,
                "invalid_content_type"},
        Refusal{"ModerationNoContentType",
                "POST",
                kModerationTarget,
                {{"Authorization", "Bearer offline-key"}},
                400,
                "invalid_content_type"},
        Refusal{"ChatGet", "GET", kChatTarget, kGoodHeaders, 405, "method_not_allowed"},
        Refusal{"ModerationPut", "PUT", kModerationTarget, kGoodHeaders, 405, "method_not_allowed"},
        Refusal{"ImagePost", "POST", "/prompt/kites?nologo=true", kGoodHeaders, 405,
                "method_not_allowed"},
        Refusal{"ImageWithoutNologo", "GET", "/prompt/kites", {}, 400, "invalid_parameter"},
        Refusal{"ImageLogo", "GET", "/prompt/kites?nologo=false", {}, 400, "invalid_parameter"},
        Refusal{"ImageNoPrompt", "GET", "/prompt/?nologo=true", {}, 400, "missing_prompt"},
        Refusal{"UnknownPath", "POST", "/v1/completions", kGoodHeaders, 404, "unknown_url"},
        Refusal{"Root", "GET", "/", {}, 404, "unknown_url"}),
    [](const auto& info) { return std::string(info.param.name); });

// Header names match in any letter case, and parameters after the media type, here `;
// charset=utf-8`, do not spoil the content type check.
TEST_F(StandInTest, AcceptsJsonWithCharsetAndAnyCaseHeaderNames) {
    const auto reply = Send(server.port(), "POST", kChatTarget,
                            {{"authorization", "Bearer offline-key"},
                             {"content-type", "application/json; charset=utf-8"}},
                            ChatBody(AppPrompt("kites")));
    EXPECT_EQ(reply.status, 200) << reply.body;
}

TEST(StandInKey, IsTheOneTheServerWasGiven) {
    // Builds its own server because the fixture starts one with default options. Port 0 asks the
    // system for a free port, which port() reports after Start.
    services::StandInServer server({.key = "sk-test-key", .port = 0});
    ASSERT_TRUE(server.Start());
    const auto send = [&](const std::string& key) {
        return Send(server.port(), "POST", kModerationTarget,
                    {{"Authorization", "Bearer " + key}, {"Content-Type", "application/json"}},
                    ModerationBody("hi"))
            .status;
    };
    EXPECT_EQ(send("sk-test-key"), 200);
    // The fixture's usual key is refused here: a configured key replaces the default and is not
    // added to it.
    EXPECT_EQ(send("offline-key"), 401);
}

}  // namespace
}  // namespace zarvo::test
