/*
 * Starts the app on a scratch data folder, a manual clock and a scripted transport, then drives it
 * frame by frame. The constructor writes the remote configuration, builds the runtime, loads the
 * builder's screen and runs a first frame, in that order. From then on a test acts on the screen,
 * takes the waiting request from `web`, answers it with one of the static reply builders, and
 * calls Tick so that the app can react.
 */
#include "tests/support/BuilderHarness.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "app/HeadlessHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "services/JpegWriter.h"
#include "services/PictureMaker.h"

namespace zarvo::test {

BuilderHarness::BuilderHarness(HarnessOptions options) {
    config::Settings settings;
    settings.languageModelBaseUrl = "https://llm.test";
    settings.textToImageBaseUrl = "https://img.test";
    settings.deviceProfile = options.deviceProfile;
    settings.dataFolder = (folder / "data").string();
    if (options.writeRemoteConfig) {
        nlohmann::json config = {{"GPTAPIKey", options.key},
                                 {"isNewsAvailable", options.newsAvailable}};
        // Empty news texts are left out of the file, so the app meets a missing key and not an
        // empty string.
        if (!options.newsTitle.empty()) config["NewsTitle"] = options.newsTitle;
        if (!options.news.empty()) config["News"] = options.news;
        const auto path = folder / "remote-config.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the runtime is built.
        std::ofstream(path) << config.dump();
        settings.remoteConfigSource = path.string();
    }
    // The next line hands ownership to the runtime; this pointer is good only while `app` lives.
    web = new ScriptedTransport;
    app = std::make_unique<app::AppRuntime>(clock, settings, std::unique_ptr<http::Transport>(web));
    // Picks the lower bound each time, so runs repeat exactly.
    app->device().randomOverride = [](int min, int) { return min; };
    app->LeaveOutDeviceServices();
    // Without a callback the data folder is not created here.
    if (options.prepareDataFolder) {
        std::filesystem::create_directories(settings.dataFolder);
        options.prepareDataFolder(settings.dataFolder);
    }
    app->LoadBuilderScreen();
    Tick();  // starts the components; the remote configuration completes
}

// Members are destroyed in reverse order of declaration, and `scratch` is declared after `app`, so
// it would otherwise go first.
BuilderHarness::~BuilderHarness() {
    app.reset();  // before its data folder goes
}

// Instance must be set, so the builder's screen has to be loaded.
VideoManager& BuilderHarness::builder() const {
    return *VideoManager::Instance.get();
}

engine::Object* BuilderHarness::Find(const std::string& name) {
    return app::FindObject(engine(), name);
}

// False both for an object that is hidden and for one that does not exist.
bool BuilderHarness::Shown(const std::string& name) {
    auto* o = Find(name);
    return o && o->activeInHierarchy();
}

// The clock moves first, so the frame already sees the new time.
void BuilderHarness::Tick(double seconds) {
    clock.AdvanceSeconds(seconds);
    engine().Frame();
}

// Whole steps first, then one shorter frame for the rest: 0.25 seconds at step 0.1 gives frames of
// 0.1, 0.1 and about 0.05. `step` must be above 0 or the loop never ends.
void BuilderHarness::RunFor(double seconds, double step) {
    const auto until = clock.Now() + engine::Seconds(seconds);
    while (clock.Now() + engine::Seconds(step) <= until) Tick(step);
    if (clock.Now() < until) Tick(engine::ToSeconds(until - clock.Now()));
}

void BuilderHarness::Type(const std::string& keywords) {
    builder().KeywordsField->SetText(keywords);
}

void BuilderHarness::PressMake() {
    builder().MakeVidBtn->Press();
}

// The requests are answered in the order moderation, chat, pictures, with a frame after each
// answer so that the app can send the next. Where no request is waiting, the answer is skipped and
// the result shows whether the editor opened.
bool BuilderHarness::GenerateDeck(int slides, const std::string& keywords) {
    Type(keywords);
    PressMake();
    if (auto* p = web->Next()) web->Ok(*p, ModerationReply(false));
    Tick();
    if (auto* p = web->Next()) web->Ok(*p, ChatReply(DeckJson(slides)));
    Tick();
    // At most one picture is answered per frame; the limit of 5000 frames is 500 seconds of app
    // time.
    for (int i = 0; i < 5000 && !Shown("MainPage"); ++i) {
        if (auto* p = web->Next()) web->Ok(*p, PictureBytes());
        Tick(0.1);
    }
    return Shown("MainPage");
}

// `flagged` also sets the violence category and lifts its score to 0.9, so the parts of the reply
// agree.
std::string BuilderHarness::ModerationReply(bool flagged) {
    nlohmann::json categories = {{"hate", false},
                                 {"hate/threatening", false},
                                 {"self-harm", false},
                                 {"sexual", false},
                                 {"sexual/minors", false},
                                 {"violence", flagged},
                                 {"violence/graphic", false}};
    nlohmann::json scores = {{"hate", 0.01},           {"hate/threatening", 0.0},
                             {"self-harm", 0.0},       {"sexual", 0.0},
                             {"sexual/minors", 0.0},   {"violence", flagged ? 0.9 : 0.0},
                             {"violence/graphic", 0.0}};
    return nlohmann::json{
        {"id", "modr-1"},
        {"model", "text-moderation-007"},
        {"results",
         {{{"flagged", flagged}, {"categories", categories}, {"category_scores", scores}}}}}
        .dump();
}

// The deck goes in as a string, escaped by dump(), so the reader has to parse it a second time. It
// is not checked here, so a test can pass malformed JSON.
std::string BuilderHarness::ChatReply(const std::string& deckJson) {
    return nlohmann::json{
        {"id", "chatcmpl-1"},
        {"object", "chat.completion"},
        {"created", 1700000000},
        {"model", "gpt-3.5-turbo-0125"},
        {"choices",
         {{{"index", 0},
           {"message", {{"role", "assistant"}, {"content", deckJson}}},
           {"logprobs", nullptr},
           {"finish_reason", "stop"}}}},
        {"usage", {{"prompt_tokens", 120}, {"completion_tokens", 400}, {"total_tokens", 520}}}}
        .dump();
}

// Numbered texts tell where each came from: the third point of slide 2 is "Point 2.3". With 0
// slides the list is an empty array, not null.
std::string BuilderHarness::DeckJson(int slides, int pointsPerSlide) {
    nlohmann::json deck = {{"title", "The Deck"}, {"slides", nlohmann::json::array()}};
    for (int s = 1; s <= slides; ++s) {
        nlohmann::json points = nlohmann::json::array();
        for (int p = 1; p <= pointsPerSlide; ++p)
            points.push_back("Point " + std::to_string(s) + "." + std::to_string(p));
        deck["slides"].push_back({{"title", "Slide " + std::to_string(s)}, {"content", points}});
    }
    return deck.dump();
}

// A real JPEG, so the app can decode it like a served picture.
std::string BuilderHarness::PictureBytes(int width, int height) {
    return services::EncodeJpeg(services::DrawPicture("test picture", width, height), 80);
}

}  // namespace zarvo::test
