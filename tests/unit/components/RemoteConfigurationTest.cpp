/*
 * Tests the remote configuration client with a file or a URL as its source. Unless the client is
 * destroyed first, a fetch ends in one completion, which comes from the engine's frame loop and
 * not from inside the call, also when the source is bad. After that the getters give the loaded
 * values or the caller's fallback. The fixture moves time by hand and answers requests through a
 * scripted transport, so replies, failures and time-outs happen exactly when a test wants them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/http/WebClient.h"
#include "platform/remote_config/RemoteConfiguration.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedTransport.h"

namespace zarvo::test {
namespace {

using remote_config::FetchResponse;
using Config = remote_config::RemoteConfiguration;

// Holds a string, a boolean, an integer and a fraction, so that each typed getter has a value of
// its own kind and some of another kind.
constexpr const char* kSettings =
    R"({"GPTAPIKey":"sk-123","isNewsAvailable":true,"count":42,"ratio":2.5,"NewsTitle":"Hello"})";

// An engine with a scripted web and a folder for configuration files; the client under test is
// made by each test with its source.
struct RemoteConfiguration : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    // The client below takes ownership through a unique_ptr. This plain pointer stays so that
    // tests can script the answers, and is valid as long as the client lives.
    ScriptedTransport* web = new ScriptedTransport;
    http::WebClient client{engine, std::unique_ptr<http::Transport>(web)};
    ScratchFolder scratch{"zarvo-rc"};
    const std::filesystem::path& folder = scratch.path();
    engine::LogCapture log;
    std::unique_ptr<Config> config;
    int completions = 0;
    std::optional<FetchResponse> response;

    // Ends the configuration while all members still exist. Its callback writes to completions and
    // response, which are declared after it and would otherwise be destroyed before it.
    ~RemoteConfiguration() override { config.reset(); }

    std::string File(const std::string& name, const std::string& text) {
        const auto path = folder / name;
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the path is handed out.
        std::ofstream(path) << text;
        return path.string();
    }
    // Makes the client on `source`, subscribes, fetches; the completion is counted.
    void Fetch(const std::string& source) {
        config = std::make_unique<Config>(engine, client, source);
        config->SubscribeFetchCompleted([this](const FetchResponse& r) {
            ++completions;
            response = r;
        });
        config->FetchConfigs({}, {});
        EXPECT_EQ(completions, 0) << "the completion comes in the frame loop, not inside the fetch";
    }
    void Frames(int n = 3) {
        // Three frames of 0.02 s give a result several chances to be delivered while only 0.06 s
        // pass on the clock.
        for (int i = 0; i < n; ++i) {
            clock.AdvanceSeconds(0.02);
            engine.Frame();
        }
    }
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> errors;
        for (const auto& line : log.lines())
            if (line.kind == engine::LogKind::Error) errors.push_back(line.text);
        return errors;
    }
    void ExpectDefaults() const {
        // The fallbacks "none" and -1 differ from the values in kSettings, so a value loaded from
        // a refused answer would show.
        EXPECT_EQ(config->GetString("GPTAPIKey", "none"), "none");
        EXPECT_TRUE(config->GetBool("isNewsAvailable", true));
        EXPECT_EQ(config->GetInt("count", -1), -1);
    }
};

TEST_F(RemoteConfiguration, AGoodFileCompletesInTheFrameLoopWithTypedValues) {
    Fetch(File("settings.json", kSettings));
    Frames();
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->success);
    EXPECT_TRUE(ErrorLines().empty());

    EXPECT_EQ(config->GetString("GPTAPIKey"), "sk-123");
    EXPECT_TRUE(config->GetBool("isNewsAvailable"));
    EXPECT_EQ(config->GetInt("count"), 42);
    EXPECT_DOUBLE_EQ(config->GetFloat("ratio"), 2.5);
    // An integer may be read as a float, but it isn't turned into text: asking for count as a
    // string gives the fallback below.
    EXPECT_DOUBLE_EQ(config->GetFloat("count"), 42.0);
    // Missing keys and keys of another kind give the fallback.
    EXPECT_EQ(config->GetString("News", "fb"), "fb");
    EXPECT_TRUE(config->GetBool("missing", true));
    EXPECT_EQ(config->GetInt("missing", 7), 7);
    EXPECT_DOUBLE_EQ(config->GetFloat("missing", 1.5), 1.5);
    EXPECT_EQ(config->GetString("count", "fb"), "fb");
    EXPECT_FALSE(config->GetBool("NewsTitle", false));
    EXPECT_EQ(config->GetInt("NewsTitle", 7), 7);
    EXPECT_DOUBLE_EQ(config->GetFloat("isNewsAvailable", 1.5), 1.5);
}

TEST_F(RemoteConfiguration, TheServicesEnvelopeIsReadToo) {
    // Wraps the settings as {"configs":{"settings":{...}}}; the two braces added at the end close
    // the two outer objects.
    Fetch(File("envelope.json", std::string(R"({"configs":{"settings":)") + kSettings + "}}"));
    Frames();
    ASSERT_EQ(completions, 1);
    EXPECT_TRUE(response->success);
    EXPECT_EQ(config->GetString("GPTAPIKey"), "sk-123");
    EXPECT_EQ(config->GetInt("count"), 42);
}

// Describes a source that can't be used. When emptySource is set, text is ignored and the source
// is the empty string.
struct BadSource {
    const char* name;
    std::optional<std::string> text;  // none: no file at all
    bool emptySource = false;
    std::string cause;  // a word the error line names the cause with
    friend void PrintTo(const BadSource& c, std::ostream* os) { *os << c.name; }
};

struct RemoteConfigurationBadSources : RemoteConfiguration,
                                       ::testing::WithParamInterface<BadSource> {};

TEST_P(RemoteConfigurationBadSources, StillCompletesOnceWithDefaultsAndOneErrorLine) {
    const BadSource& c = GetParam();
    std::string source;
    // An empty source leaves the string empty, a given text is written to a file, and no text
    // gives a path in the scratch folder where nothing was created.
    if (!c.emptySource)
        source = c.text ? File("settings.json", *c.text) : (folder / "absent.json").string();
    Fetch(source);
    // Runs more frames than the default, so a second completion or a repeated error line would be
    // counted as well.
    Frames(5);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->success);
    ExpectDefaults();
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find(c.cause), std::string::npos) << errors.front();
}

// NotJson breaks off after a key. JsonArray is valid JSON and even contains a known key, but it is
// refused because the top level has to be an object.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfiguration, RemoteConfigurationBadSources,
    ::testing::Values(BadSource{"MissingFile", std::nullopt, false, "read"},
                      BadSource{"NotJson", "{\"GPTAPIKey\": ", false, "not JSON"},
                      BadSource{"JsonArray", R"([{"GPTAPIKey":"sk-123"}])", false, "object"},
                      BadSource{"EmptySource", std::nullopt, true, "source"}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kUrl = "https://config.test/zarvo/settings";

TEST_F(RemoteConfiguration, AUrlSourceReadsTheAnsweredBody) {
    Fetch(kUrl);
    // The request is already waiting here, before a frame has run, so the fetch itself sends it.
    auto* request = web->Next();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->spec.method, "GET");
    EXPECT_EQ(request->spec.url, kUrl);
    // These frames pass without an answer and must not complete the fetch.
    Frames();
    EXPECT_EQ(completions, 0) << "waits for the answer";
    web->Ok(*request, kSettings);
    Frames();
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->success);
    EXPECT_EQ(config->GetString("GPTAPIKey"), "sk-123");
    EXPECT_TRUE(config->GetBool("isNewsAvailable"));
}

struct RemoteConfigurationFailedFetches : RemoteConfiguration,
                                          ::testing::WithParamInterface<bool> {};

TEST_P(RemoteConfigurationFailedFetches, CompleteWithDefaults) {
    Fetch(kUrl);
    auto* request = web->Next();
    ASSERT_NE(request, nullptr);
    // The 503 answer carries a perfectly good body, so the status alone must keep its values from
    // being used.
    if (GetParam())
        web->Unreachable(*request);
    else
        web->Fail(*request, 503, kSettings);
    Frames();
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->success);
    ExpectDefaults();
    EXPECT_EQ(ErrorLines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(RemoteConfiguration, RemoteConfigurationFailedFetches, ::testing::Bool(),
                         [](const auto& info) {
                             // Bool() supplies both false and true: false is the answer with
                             // status 503, true the server that can't be reached.
                             return std::string(info.param ? "Unreachable" : "Status503");
                         });

TEST_F(RemoteConfiguration, AServiceThatNeverAnswersTimesOutIntoTheDefaults) {
    Fetch(kUrl);
    ASSERT_NE(web->Next(), nullptr);
    const double timeout = remote_config::kFetchTimeoutSeconds;
    // Advances in half-second steps and stops half a second short, so that one more step reaches
    // the limit. A time-out of 10 s, for instance, would take 19 steps to 9.5 s.
    for (double waited = 0; waited < timeout - 0.5; waited += 0.5) {
        clock.AdvanceSeconds(0.5);
        engine.Frame();
    }
    EXPECT_EQ(completions, 0) << "still waiting before the time-out";
    clock.AdvanceSeconds(0.5);
    engine.Frame();
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->success);
    ExpectDefaults();
    EXPECT_EQ(web->aborted(), 1) << "the request is ended, not left to run";
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("Request timeout"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("using defaults"), std::string::npos) << errors.front();
    // One more second in 50 frames shows that the ended request doesn't complete the fetch a
    // second time.
    Frames(50);
    EXPECT_EQ(completions, 1);
}

TEST_F(RemoteConfiguration, AFailedFetchAfterAGoodOneKeepsAndNamesTheEarlierValues) {
    Fetch(kUrl);
    web->Ok(*web->Next(), kSettings);
    Frames();
    ASSERT_EQ(completions, 1);

    // Uses the same client, so its subscription and loaded values are still there, and the count
    // goes on from 1 to 2.
    config->FetchConfigs({}, {});
    web->Unreachable(*web->Next());
    Frames();
    ASSERT_EQ(completions, 2);
    EXPECT_FALSE(response->success);
    EXPECT_EQ(config->GetString("GPTAPIKey"), "sk-123");
    const auto errors = ErrorLines();
    // The good fetch logs no error, so the single line belongs to the failed one.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("using the values loaded before"), std::string::npos)
        << errors.front();
    // The values in use come from the first fetch, so a message about defaults would mislead
    // whoever reads the log.
    EXPECT_EQ(errors.front().find("defaults"), std::string::npos) << errors.front();
}

TEST_F(RemoteConfiguration, DestroyingItEndsTheFetchWithoutACompletion) {
    Fetch(kUrl);
    auto* request = web->Next();
    ASSERT_NE(request, nullptr);
    // Destroys the client while its request is still unanswered. The request record can still be
    // read afterwards because the transport keeps it.
    config.reset();
    EXPECT_TRUE(request->aborted);
    Frames();

    Fetch("");  // told from the hand-over queue, which the destroyed client must not reach
    config.reset();
    Frames();
    // Covers both halves: the aborted request and the failure that was queued but not yet told
    // when its client went away.
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace zarvo::test
