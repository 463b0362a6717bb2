/*
 * Checks the exact wire form of the backend's requests: method, address, JSON body and headers, as
 * the scripted transport recorded them. One test logs in and then walks a table whose rows pair a
 * call with the request it must yield. The other rebuilds the backend on a loopback address
 * template and lets the settings supply the titles. Bodies are compared as plain strings, so key
 * order and spacing count as much as the values.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/config/Settings.h"
#include "tests/unit/backend/BackendFixture.h"

namespace zarvo::backend {
namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Vectors of pairs compare element by element, so these two lists fix the order of the headers as
// well as their presence.
const Headers kPlainHeaders{{"Content-Type", "application/json"}, {"X-PlayFabSDK", "ZarvoCpp-1.0"}};
const Headers kSessionHeaders{{"Content-Type", "application/json"},
                              {"X-Authorization", kTicket},
                              {"X-PlayFabSDK", "ZarvoCpp-1.0"}};

// The loop dereferences headers, so a row must point it at one of the two constants above, which
// outlive the table.
struct Shape {
    const char* name;
    std::function<void(GameBackend&, const GameBackend::ErrorCallback&)> send;
    std::string url;
    std::string body;
    const Headers* headers;
};

TEST_F(BackendClientTest, EveryCallPostsItsBodyWithTheHeadersInOrder) {
    // The session rows need this login: without a ticket the backend refuses them and sends
    // nothing, and the request count in the loop would not grow.
    LogIn();
    const std::vector<Shape> shapes{
        {"register with a username",
         [](GameBackend& b, auto& e) {
             b.RegisterPlayFabUser("B2C3D", "bob@example.com", "pw-123456", "bob", std::nullopt,
                                   nullptr, e);
         },
         "https://B2C3D.playfabapi.com/Client/RegisterPlayFabUser",
         R"({"TitleId":"B2C3D","Email":"bob@example.com","Password":"pw-123456","Username":"bob","RequireBothUsernameAndEmail":false})",
         &kPlainHeaders},
        {"register with an e-mail and a display name",
         [](GameBackend& b, auto& e) {
             b.RegisterPlayFabUser(kTitle, "bob@example.com", "pw-123456", std::nullopt, "Bob",
                                   nullptr, e);
         },
         "https://A1B2C.playfabapi.com/Client/RegisterPlayFabUser",
         R"({"TitleId":"A1B2C","Email":"bob@example.com","Password":"pw-123456","DisplayName":"Bob","RequireBothUsernameAndEmail":false})",
         &kPlainHeaders},
        // Sent without the session ticket even while logged in, on its own title.
        {"recovery mail",
         [](GameBackend& b, auto& e) {
             b.SendAccountRecoveryEmail("RECOV", "ann@example.com", nullptr, e);
         },
         "https://RECOV.playfabapi.com/Client/SendAccountRecoveryEmail",
         R"({"Email":"ann@example.com","TitleId":"RECOV"})", &kPlainHeaders},
        {"account info", [](GameBackend& b, auto& e) { b.GetAccountInfo(nullptr, e); },
         "https://A1B2C.playfabapi.com/Client/GetAccountInfo", "{}", &kSessionHeaders},
        {"news", [](GameBackend& b, auto& e) { b.GetTitleNews(5, nullptr, e); },
         "https://A1B2C.playfabapi.com/Client/GetTitleNews", R"({"Count":5})", &kSessionHeaders},
        {"news at the service's default count",
         [](GameBackend& b, auto& e) { b.GetTitleNews(std::nullopt, nullptr, e); },
         "https://A1B2C.playfabapi.com/Client/GetTitleNews", "{}", &kSessionHeaders},
        {"statistics read", [](GameBackend& b, auto& e) { b.GetPlayerStatistics(nullptr, e); },
         "https://A1B2C.playfabapi.com/Client/GetPlayerStatistics", "{}", &kSessionHeaders},
        {"statistics update",
         [](GameBackend& b, auto& e) {
             // An absent version drops the key, while a version of 0 is written out: it is the
             // optional's presence that counts, not its value.
             b.UpdatePlayerStatistics({{"Points", 600, std::nullopt}, {"Wins", -16, 0u}}, nullptr,
                                      e);
         },
         "https://A1B2C.playfabapi.com/Client/UpdatePlayerStatistics",
         R"({"Statistics":[{"StatisticName":"Points","Value":600},{"StatisticName":"Wins","Value":-16,"Version":0}]})",
         &kSessionHeaders},
        {"user data",
         [](GameBackend& b, auto& e) {
             // The keys come out sorted, Lang before Theme, though the call gives them the other
             // way round, and the quotes inside the value are escaped.
             b.UpdateUserData({{"Theme", "Dark \"blue\""}, {"Lang", "en"}}, nullptr, e);
         },
         "https://A1B2C.playfabapi.com/Client/UpdateUserData",
         R"({"Data":{"Lang":"en","Theme":"Dark \"blue\""}})", &kSessionHeaders},
    };

    const http::RequestSpec& login = transport->all().front().spec;
    EXPECT_EQ(login.url, "https://A1B2C.playfabapi.com/Client/LoginWithEmailAddress");
    EXPECT_EQ(login.body,
              R"({"Email":"ann@example.com","Password":"s3cret-pw","TitleId":"A1B2C"})");
    EXPECT_EQ(login.headers, kPlainHeaders);

    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // The count has to grow by exactly one. The ASSERT ends the test otherwise, since back()
        // would then hold an earlier request and the mismatches below would mislead.
        const std::size_t before = transport->all().size();
        shape.send(*backend, onError);
        ASSERT_EQ(transport->all().size(), before + 1);
        const http::RequestSpec& spec = transport->all().back().spec;
        EXPECT_EQ(spec.method, "POST");
        EXPECT_EQ(spec.url, shape.url);
        EXPECT_EQ(spec.body, shape.body);
        EXPECT_EQ(spec.headers, *shape.headers);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(BackendClientTest, ALoopbackTemplateAndTitlesFromTheSettings) {
    config::Settings settings;
    settings.loginTitleId = "LOGIN1";
    settings.recoveryTitleId = "RECOV1";
    // The pointer leads to a local, so it is cleared below before the local dies. Clearing it also
    // shows that the later session call takes its title from the login and not from the settings.
    engine.facilities().settings = &settings;
    backend = std::make_unique<GameBackend>(engine, client, "http://127.0.0.1:8080/{TitleId}/");

    // An empty title makes the backend look in the settings, where login and recovery have
    // separate entries. LOGIN1 then replaces {TitleId} in the template, giving the path
    // LOGIN1/Client/LoginWithEmailAddress.
    backend->LoginWithEmailAddress("", "ann@example.com", "s3cret-pw", nullptr, onError);
    backend->SendAccountRecoveryEmail("", "ann@example.com", nullptr, onError);
    engine.facilities().settings = nullptr;

    ASSERT_EQ(transport->all().size(), 2u);
    EXPECT_EQ(transport->all()[0].spec.url,
              "http://127.0.0.1:8080/LOGIN1/Client/LoginWithEmailAddress");
    EXPECT_EQ(transport->all()[0].spec.body,
              R"({"Email":"ann@example.com","Password":"s3cret-pw","TitleId":"LOGIN1"})");
    EXPECT_EQ(transport->all()[1].spec.url,
              "http://127.0.0.1:8080/RECOV1/Client/SendAccountRecoveryEmail");

    // The session calls go to the title the login used.
    transport->Ok(*transport->Next(), kLoginReply);
    Frame();
    backend->GetTitleNews(3, nullptr, onError);
    EXPECT_EQ(transport->all().back().spec.url, "http://127.0.0.1:8080/LOGIN1/Client/GetTitleNews");
}

}  // namespace
}  // namespace zarvo::backend
