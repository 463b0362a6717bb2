// The game-backend client on the real web stack: curl over loopback against the stand-in backend,
// with the engine clock moved by hand so that the client's 10 s time-out costs no wall time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/GameBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/WebClient.h"
#include "services/BackendServer.h"

namespace zarvo::backend {

inline constexpr const char* kLoginTitle = "A1B2C";
inline constexpr const char* kRecoveryTitle = "R3C0V";
inline constexpr const char* kEmail = "ann@example.com";
inline constexpr const char* kPassword = "s3cret-pw";

class LiveBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        backend = std::make_unique<GameBackend>(engine, client, server.baseUrl());
    }
    void TearDown() override { engine::Log::ClearSecrets(); }

    // Frames, each about a millisecond of wall time and `step` seconds of engine time, until
    // `done` holds or five seconds of wall time pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, double step = 0.0) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            clock.AdvanceSeconds(step);
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Runs one call to its end: true when it succeeded, false (with `error` set) when it failed.
    bool Await(
        const std::function<void(GameBackend::DoneCallback, GameBackend::ErrorCallback)>& call,
        double step = 0.0) {
        bool succeeded = false;
        bool failed = false;
        call([&] { succeeded = true; },
             [&](const PlayFabError& e) {
                 error = e;
                 failed = true;
             });
        EXPECT_TRUE(RunUntil([&] { return succeeded || failed; }, step)) << "no answer in time";
        return succeeded;
    }

    void LogIn(const std::string& email = kEmail, const std::string& password = kPassword) {
        ASSERT_TRUE(Await([&](auto ok, auto fail) {
            backend->LoginWithEmailAddress(
                kLoginTitle, email, password,
                [this, ok](const LoginResult& r) {
                    login = r;
                    ok();
                },
                fail);
        })) << error.GenerateErrorReport();
    }

    services::BackendServer server{{.titleIds = {kLoginTitle, kRecoveryTitle}}};
    engine::ManualClock clock;
    engine::Engine engine{clock};
    http::WebClient client{engine, std::make_unique<http::CurlTransport>()};
    std::unique_ptr<GameBackend> backend;  // once the server has its port
    PlayFabError error;                    // of the last call that failed
    LoginResult login;                     // of the last LogIn
};

}  // namespace zarvo::backend
