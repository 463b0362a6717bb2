// A game-backend client on a scripted transport and a manual clock: a test sees every request it
// sends and answers each by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/GameBackend.h"
#include "platform/engine/Engine.h"
#include "platform/http/WebClient.h"
#include "tests/support/ScriptedTransport.h"

namespace zarvo::backend {

inline constexpr const char* kTitle = "A1B2C";
inline constexpr const char* kTicket =
    "1A2B3C4D5E6F7081---9F8E-7D6C5B4A3F2E1D0-0123456789ABCDEF.FEDCBA9876543210";
inline constexpr const char* kLoginReply =
    R"({"code":200,"status":"OK","data":{"PlayFabId":"1A2B3C4D5E6F7081",)"
    R"("SessionTicket":"1A2B3C4D5E6F7081---9F8E-7D6C5B4A3F2E1D0-0123456789ABCDEF.FEDCBA9876543210",)"
    R"("NewlyCreated":false,"EntityToken":{"EntityToken":"eyJ...","TokenExpiration":"2025-01-02T10:00:00Z",)"
    R"("Entity":{"Id":"ABCDEF0123456789","Type":"title_player_account"}}}})";

class BackendClientTest : public ::testing::Test {
  protected:
    engine::ManualClock clock;
    engine::Engine engine{clock};
    test::ScriptedTransport* transport = new test::ScriptedTransport;
    http::WebClient client{engine, std::unique_ptr<http::Transport>(transport)};
    std::unique_ptr<GameBackend> backend =
        std::make_unique<GameBackend>(engine, client, "https://{TitleId}.playfabapi.com");

    std::vector<PlayFabError> errors;
    GameBackend::ErrorCallback onError = [this](const PlayFabError& e) { errors.push_back(e); };

    void Frame(double seconds = 0.1) {
        clock.AdvanceSeconds(seconds);
        engine.Frame();
    }

    // Logs in on kTitle with kTicket, through the transport like any call.
    void LogIn() {
        backend->LoginWithEmailAddress(kTitle, "ann@example.com", "s3cret-pw", nullptr, onError);
        test::ScriptedTransport::Pending* login = transport->Next();
        ASSERT_NE(login, nullptr);
        transport->Ok(*login, kLoginReply);
        Frame();
        ASSERT_TRUE(backend->IsClientLoggedIn());
    }

    // Answers the oldest waiting request and runs the frame that delivers the answer.
    void Answer(std::string body, long status = 200) {
        test::ScriptedTransport::Pending* next = transport->Next();
        ASSERT_NE(next, nullptr);
        if (status < 400) {
            transport->Ok(*next, std::move(body), status);
        } else {
            transport->Fail(*next, status, std::move(body));
        }
        Frame();
    }
};

}  // namespace zarvo::backend
