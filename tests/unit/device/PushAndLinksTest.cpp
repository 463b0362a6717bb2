/*
 * Tests the logging of push tokens and messages, and the opening of links, first with a recording
 * opener and then with a real child process. Push handlers run on the client's own thread, so each
 * test calls Flush before it reads what they logged. The desktop tests put a script named xdg-open
 * first on PATH and read back the arguments it wrote, so WaitForPending has to come before its
 * files are looked at.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Scripts/Managers/PushNotificationManager.h"
#include "Scripts/Managers/SocialManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/links/DesktopLinkOpener.h"
#include "platform/links/RecordingLinkOpener.h"
#include "platform/push/PushMessaging.h"
#include "tests/support/EnvGuard.h"

namespace zarvo::test {
namespace {

namespace fs = std::filesystem;
using engine::LogKind;
using engine::LogLine;

class PushMessages : public ::testing::Test {
  protected:
    PushMessages() {
        // The client is put into the facilities before the screen with its component is built. The
        // Frame and Flush below let the token that exists at start reach the log before a test
        // body runs.
        engine.facilities().push = &client;
        engine.LoadScreen([](engine::Engine& e) {
            e.CreateRoot("Push").AddComponent<PushNotificationManager>();
        });
        engine.Frame();
        client.Flush();
    }
    engine::ManualClock clock;
    engine::Engine engine{clock};
    // As a member it already captures while the constructor body runs, which is how the line for
    // the first token gets in.
    engine::LogCapture log;
    push::PushMessaging client{"tok-SECRET-123"};
};

TEST_F(PushMessages, TokensAreLoggedWithoutTheTokenOnceEach) {
    client.DeliverToken("tok-SECRET-456");
    client.Flush();
    // The two tokens differ but their log lines are equal, because the text carries nothing of the
    // token.
    const std::vector<LogLine> two(2, LogLine{LogKind::Plain, "Received a registration token."});
    EXPECT_EQ(log.lines(), two) << "the installation's token at start, then the new one";
    for (const std::string& line : log.texts()) EXPECT_EQ(line.find("SECRET"), std::string::npos);
}

TEST_F(PushMessages, MessagesLogTheirSenderOrNothingAndRunOnTheClientsThread) {
    log.Clear();
    // Written on the client's thread and read here only after Flush.
    std::thread::id where;
    client.AddMessageReceived([&](const void* sender, const push::MessageReceivedEventArgs&) {
        EXPECT_EQ(sender, &client);
        where = std::this_thread::get_id();
    });
    push::PushMessage fromNews;
    fromNews.From = "news-service";
    client.DeliverMessage(fromNews);
    client.DeliverMessage({});
    client.Flush();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Received a new message from: news-service",
                                                     "Received a new message from: "}));
    EXPECT_NE(where, std::this_thread::get_id());
    // The handlers need nothing of the component.
    engine.DestroyAll();
    // Two messages were logged before the component went; this one makes three, so the handler
    // outlives the component.
    client.DeliverMessage(fromNews);
    client.Flush();
    EXPECT_EQ(log.texts().size(), 3u);
}

// Links that a shell or an option parser would take apart.
const std::vector<std::string> kAwkwardLinks{
    "https://zarvo.example/a page?q=1&r=\"two\"",
    "https://x.example/$(touch pwned);`id`|cat",
    "file:///etc/hostname",
    "mailto:team@zarvo.example?subject=Hi there",
    "it's 'quoted'",
};

TEST(SocialManagerLinks, EveryLinkReachesTheOpenerUnchanged) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    links::RecordingLinkOpener opener;
    engine.facilities().links = &opener;
    SocialManager* social = nullptr;
    engine.LoadScreen(
        [&](engine::Engine& e) { social = &e.CreateRoot("Social").AddComponent<SocialManager>(); });
    // Capturing starts after the screen is loaded, so only lines written by OpenLink would count.
    engine::LogCapture log;
    for (const auto& link : kAwkwardLinks) social->OpenLink(link);
    EXPECT_EQ(opener.opened(), kAwkwardLinks);
    EXPECT_TRUE(log.lines().empty()) << "nothing is logged";
}

// A stand-in xdg-open on PATH that records its arguments, NUL-separated, one file per run.
class DesktopLinks : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters in place, so it needs a writable
        // string, and `dir` is set only after the call.
        std::string pattern = (fs::temp_directory_path() / "links-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        const fs::path script = dir / "xdg-open";
        // Each run counts the files whose names start with "run" and takes that number for its
        // own: the first finds none and writes run0, the next writes run1. The NUL after each
        // argument keeps spaces, quotes and line breaks inside it intact.
        std::ofstream(script) << "#!/bin/sh\nn=$(ls \"" << dir.string()
                              << "\" | grep -c '^run')\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; "
                                 "done > \""
                              << dir.string() << "/run$n\"\n";
        ::chmod(script.c_str(), 0755);
        // The system directories stay behind the script's own, since the script needs ls and grep.
        env.Set("PATH", (dir.string() + ":/usr/bin:/bin").c_str());
        // The opener starts nothing when no display is named, so the fixture names one.
        env.Set("DISPLAY", ":99");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> Run(int n) const {
        std::ifstream in(dir / ("run" + std::to_string(n)), std::ios::binary);
        std::vector<std::string> args;
        // getline drops the NUL. A run that never happened has no file and gives an empty list,
        // which fails a comparison with one expected argument.
        for (std::string a; std::getline(in, a, '\0');) args.push_back(a);
        return args;
    }
    fs::path dir;
    EnvGuard env;
};

TEST_F(DesktopLinks, XdgOpenGetsTheLinkAsItsOneArgumentWithoutAShell) {
    links::DesktopLinkOpener opener;
    const fs::path old = fs::current_path();
    fs::current_path(dir);  // where `touch pwned` would land
    for (std::size_t i = 0; i < kAwkwardLinks.size(); ++i) {
        opener.Open(kAwkwardLinks[i]);
        opener.WaitForPending();
        // The loop index equals the run number only because each link is waited for before the
        // next is opened and each starts the script exactly once.
        EXPECT_EQ(Run(static_cast<int>(i)), std::vector<std::string>{kAwkwardLinks[i]});
    }
    // Restored before TearDown deletes the directory; the loop uses EXPECT, not ASSERT, so a
    // mismatch still gets here.
    fs::current_path(old);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(DesktopLinks, ALeadingDashAnEmptyLinkOrNoDesktopStartNothingAndSaySo) {
    links::DesktopLinkOpener opener;
    engine::LogCapture log;
    opener.Open("--help");
    opener.Open("");
    // Only the third link depends on this. The first two are turned down while a display is still
    // named, so each of the three reasons gives its own error line.
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    opener.Open("https://zarvo.example/");
    opener.WaitForPending();
    EXPECT_FALSE(fs::exists(dir / "run0"));
    ASSERT_EQ(log.lines().size(), 3u);
    for (const auto& line : log.lines()) EXPECT_EQ(line.kind, LogKind::Error);
    EXPECT_EQ(log.lines()[0].text, "Open link: refused a link that starts with '-': --help");
}

}  // namespace
}  // namespace zarvo::test
