// The builder's screen on a manual clock with a scripted web, for tests that drive the app the
// way a person does and answer its web requests by hand.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Scripts/Managers/VideoManager.h"
#include "app/AppRuntime.h"
#include "platform/engine/Log.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedTransport.h"

namespace zarvo::test {

struct HarnessOptions {
    std::string key = "test-key";
    bool newsAvailable = false;
    std::string newsTitle;
    std::string news;
    std::string deviceProfile = "android";
    bool writeRemoteConfig = true;  // false: no source at all
    // Runs on the data folder (made, empty) before the screen's components start.
    std::function<void(const std::filesystem::path&)> prepareDataFolder;
};

class BuilderHarness {
  public:
    explicit BuilderHarness(HarnessOptions options = {});
    ~BuilderHarness();

    engine::ManualClock clock;
    ScriptedTransport* web;  // owned by the app's web client
    std::unique_ptr<app::AppRuntime> app;
    engine::LogCapture log;

    VideoManager& builder() const;
    engine::Engine& engine() { return app->engine(); }
    engine::Object* Find(const std::string& name);
    bool Shown(const std::string& name);

    // Advances the clock, then runs one frame.
    void Tick(double seconds = 0.02);
    // Runs frames of `step` seconds until `seconds` have passed.
    void RunFor(double seconds, double step = 0.1);

    void Type(const std::string& keywords);
    void PressMake();
    // Drives a whole generation of `slides` content slides through the scripted web until the
    // editor shows; false if it did not open.
    bool GenerateDeck(int slides, const std::string& keywords = "Solar energy");

    // Answers for the three services, in their real shapes.
    static std::string ModerationReply(bool flagged);
    static std::string ChatReply(const std::string& deckJson);
    static std::string DeckJson(int slides, int pointsPerSlide = 3);
    static std::string PictureBytes(int width = 64, int height = 32);

    ScratchFolder scratch{"zarvo-test"};
    const std::filesystem::path& folder = scratch.path();
};

}  // namespace zarvo::test
