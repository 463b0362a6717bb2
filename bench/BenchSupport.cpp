/*
 * Gives benchmarks two ways to run the app, and reads the process's memory figures from /proc.
 * BuilderBench loads the builder's screen over a transport that never answers and steps it by hand
 * on a manual clock; RunWithStandIns plays a list of actions against a loopback server through
 * curl. Both reach the builder through VideoManager::Instance, which they read only after
 * LoadBuilderScreen and while the runtime is alive.
 */
#include "bench/BenchSupport.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/http/CurlTransport.h"
#include "services/ChatCompletion.h"
#include "services/DeckMaker.h"
#include "services/DeckWriter.h"
#include "services/Exchange.h"
#include "services/StandInServer.h"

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
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is used. The folder must already exist, as a stream does not create it.
    std::ofstream(config) << R"({"GPTAPIKey":"bench-key","isNewsAvailable":false})";
    settings.remoteConfigSource = config.string();
    return settings;
}

// The random number keeps apart folders made for the same purpose by one process. The caller
// removes the folder.
std::filesystem::path ScratchFolder(const std::string& what) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("zarvo-bench-" + what + "-" + std::to_string(::getpid()) + "-" +
                         std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<app::Action> ParseActions(std::initializer_list<const char*> lines,
                                      std::string& error) {
    std::vector<app::Action> actions;
    for (const char* line : lines) {
        app::Action action;
        // Each line overwrites the error, and the first one that fails drops the actions read
        // before it.
        if (error = app::ParseAction(line, action); !error.empty()) return {};
        actions.push_back(action);
    }
    return actions;
}

StandInRun RunWithStandIns(const std::filesystem::path& dataFolder,
                           const std::vector<app::Action>& actions) {
    // Declared before the runtime and so destroyed after it: the server is still there while the
    // app shuts down.
    services::StandInServer standIns(services::StandInServer::Options{});
    if (!standIns.Start()) return {"the stand-ins could not start on 127.0.0.1"};
    config::Settings settings;
    settings.languageModelBaseUrl = standIns.baseUrl();
    settings.textToImageBaseUrl = standIns.baseUrl();
    settings.remoteConfigSource = standIns.baseUrl() + "/remote-config";
    // As the app's offline run: the connectivity probe asks the stand-in.
    settings.connectivitySites = standIns.baseUrl() + std::string(services::kConnectivityPath);
    settings.dataFolder = dataFolder.string();

    engine::FastForwardClock clock;
    app::AppRuntime runtime(clock, settings, std::make_unique<http::CurlTransport>());
    runtime.LoadBuilderScreen();
    app::HeadlessHost host(runtime, clock);
    StandInRun run;
    run.error = host.Run(actions);
    run.appSeconds = runtime.engine().timeSeconds();
    // Without a builder both counts stay 0.
    if (auto* builder = VideoManager::Instance.get()) {
        run.records = builder->videoContents.size();
        run.slides = builder->SlideContents.size();
    }
    return run;
}

BuilderBench::BuilderBench() {
    QuietLog();
    folder = ScratchFolder("screen");
    const config::Settings settings = SilentSettings(folder);

    // The raw pointer is kept before the app takes ownership, so that a benchmark can still read
    // `started`; it dangles once the app is gone.
    web = new SilentTransport;
    app = std::make_unique<app::AppRuntime>(clock, settings, std::unique_ptr<http::Transport>(web));
    // Each random pick takes its lower bound, so runs repeat exactly.
    app->device().randomOverride = [](int min, int) { return min; };
    app->LeaveOutDeviceServices();
    app->LoadBuilderScreen();
    Ticks(10);  // starts the components; the remote configuration completes
    // The ads stand-in's consent form comes up (from its thread) before anything is measured.
    app->ads().Flush();
    Ticks(2);
}

BuilderBench::~BuilderBench() {
    // The app goes first, while its folder still exists. The error code keeps a failed removal
    // from throwing out of the destructor.
    app.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

VideoManager& BuilderBench::builder() const {
    return *VideoManager::Instance.get();
}

// False both for an object that is not found and for one hidden by itself or by a parent.
bool BuilderBench::Shown(const std::string& name) {
    auto* o = app::FindObject(engine(), name);
    return o && o->activeInHierarchy();
}

void BuilderBench::Tick(double seconds) {
    // Time moves before the frame runs, so the frame already sees the new time.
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
    // Writes the deck into the reply as well as measuring it. The whole reply is dumped each time
    // because the deck is JSON inside a JSON string, and escaping its quotes adds bytes that the
    // deck's own length would miss.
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
        // At most five points a slide come from each topic, so the eight topics add up to 40
        // points to a slide.
        for (std::size_t p = 0; p < 5; ++p)
            for (std::size_t i = 0; i < deck.slides.size() && i < more.slides.size(); ++i) {
                if (p >= more.slides[i].points.size()) continue;
                // Checked before each addition, so the result passes the goal by no more than
                // about one point, and the reply already holds the deck just measured.
                if (size() >= bytes) return reply.dump();
                deck.slides[i].points.push_back(more.slides[i].points[p]);
            }
    }
    // The topics ran out before the goal was seen to be met. This call is for its side effect: the
    // last point added is not in the reply yet.
    size();
    return reply.dump();
}

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        // Matches only at the start of a line, colon included, so a longer field name cannot
        // match. From "VmHWM:   20480 kB" the extraction skips the blanks and stops after 20480.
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
    // A stream buffers the write, so a refusal by the kernel shows in its state only after the
    // flush.
    clear.flush();
    return static_cast<bool>(clear);
}

void PeakMemory::Begin() {
    // The peak is reset before the base is read, so both start from about the same resident size.
    ResetPeakMemory();
    baseKb_ = StatusKb("VmRSS");
}

void PeakMemory::End() {
    const long hwmKb = StatusKb("VmHWM");
    // Keeps the largest value over all stretches, so peak and growth may come from different ones.
    // A stretch that begins at 102400 kB and peaks at 153600 kB has grown by 51200 kB, reported as
    // 150 and 50 MB.
    peakKb_ = std::max(peakKb_, hwmKb);
    growthKb_ = std::max(growthKb_, hwmKb - baseKb_);
}

void PeakMemory::Report(benchmark::State& state) const {
    state.counters["peak_MB"] = static_cast<double>(peakKb_) / 1024;
    state.counters["growth_MB"] = static_cast<double>(growthKb_) / 1024;
}

}  // namespace zarvo::bench
