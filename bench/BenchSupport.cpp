#include "bench/BenchSupport.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "app/HeadlessHost.h"
#include "platform/engine/Log.h"
#include "services/ChatCompletion.h"
#include "services/DeckMaker.h"
#include "services/DeckWriter.h"
#include "services/Exchange.h"

namespace zarvo::bench {
namespace {

std::string StandInChatReply(const std::string& keywords) {
    services::Incoming in;
    in.method = "POST";
    in.target = in.path = std::string(services::kChatPath);
    in.headers = {{"Authorization", "Bearer bench-key"}, {"Content-Type", "application/json"}};
    in.body = VideoManager::ChatRequestBody(keywords);
    return services::AnswerChatCompletion(in, "bench-key", "").body;
}

}  // namespace

config::Settings SilentSettings(const std::filesystem::path& folder) {
    config::Settings settings;
    // Nothing is sent while measured; the addresses only have to be well formed.
    settings.languageModelBaseUrl = "http://127.0.0.1:9";
    settings.textToImageBaseUrl = "http://127.0.0.1:9";
    settings.dataFolder = (folder / "data").string();
    const auto config = folder / "remote-config.json";
    std::ofstream(config) << R"({"GPTAPIKey":"bench-key","isNewsAvailable":false})";
    settings.remoteConfigSource = config.string();
    return settings;
}

BuilderBench::BuilderBench() {
    QuietLog();
    folder =
        std::filesystem::temp_directory_path() / ("zarvo-bench-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    const config::Settings settings = SilentSettings(folder);

    web = new SilentTransport;
    app = std::make_unique<app::AppRuntime>(clock, settings, std::unique_ptr<http::Transport>(web));
    app->device().randomOverride = [](int min, int) { return min; };
    app->LoadBuilderScreen();
    Ticks(10);  // starts the components; the remote configuration completes
    // The ads stand-in's consent form comes up (from its thread) before anything is measured.
    app->ads().Flush();
    Ticks(2);
}

BuilderBench::~BuilderBench() {
    app.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

VideoManager& BuilderBench::builder() const {
    return *VideoManager::Instance.get();
}

bool BuilderBench::Shown(const std::string& name) {
    auto* o = app::FindObject(engine(), name);
    return o && o->activeInHierarchy();
}

void BuilderBench::Tick(double seconds) {
    clock.AdvanceSeconds(seconds);
    engine().Frame();
}

void BuilderBench::Ticks(int frames) {
    for (int i = 0; i < frames; ++i) Tick();
}

void QuietLog() {
    engine::Log::SetStderr(false);
}

std::string LongChatReply(const std::string& keywords, std::size_t bytes) {
    auto reply = nlohmann::ordered_json::parse(StandInChatReply(keywords));
    services::Deck deck = services::MakeDeck(keywords);
    const auto size = [&] {
        reply["choices"][0]["message"]["content"] = services::DeckJson(deck);
        return reply.dump().size();
    };
    static const char* const kMoreTopics[] = {"ocean currents", "urban farming",    "space travel",
                                              "ancient rome",   "machine learning", "coral reefs",
                                              "jazz music",     "volcanoes"};
    // One point at a time, slide after slide, so the slides stay even and the size lands close.
    for (const char* topic : kMoreTopics) {
        const services::Deck more = services::MakeDeck(topic);
        for (std::size_t p = 0; p < 5; ++p)
            for (std::size_t i = 0; i < deck.slides.size() && i < more.slides.size(); ++i) {
                if (p >= more.slides[i].points.size()) continue;
                if (size() >= bytes) return reply.dump();
                deck.slides[i].points.push_back(more.slides[i].points[p]);
            }
    }
    size();
    return reply.dump();
}

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream value(line.substr(prefix.size()));
        long kb = -1;
        value >> kb;
        return kb;
    }
    return -1;
}

bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

}  // namespace zarvo::bench
