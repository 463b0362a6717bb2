/*
 * Tests how share requests are carried out and how their answers come back. Both sheets deliver an
 * answer through a callback that runs in Engine::Frame, not inside Share, so each test shares,
 * runs a frame and then looks at the caught answer. The desktop tests put a fake `xdg-email`
 * script first on PATH and set the display variables, then read back the arguments the script
 * wrote to a file. Log capture covers the cases that only show up as a message.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/share/RecordingShareSheet.h"
#include "tests/support/EnvGuard.h"

namespace zarvo::share {
namespace {

namespace fs = std::filesystem;

struct Answer {
    ShareResult result;
    std::string target;
};

// Collects the answer.
struct Catcher {
    // Stays empty until the callback runs, which lets tests tell no answer yet from any
    // ShareResult.
    std::optional<Answer> answer;
    // The callback keeps a pointer to this Catcher, so the object must stay in place and alive
    // until the frame that delivers the answer.
    ShareDone Done() {
        return [this](ShareResult r, std::string t) { answer = Answer{r, std::move(t)}; };
    }
};

using test::EnvGuard;

class ShareSheetTest : public ::testing::Test {
  protected:
    // Declared before the engine that is built from it, so it is constructed first and destroyed
    // last.
    engine::ManualClock clock;
    engine::Engine engine{clock};
};

TEST(ShareResultNames, EveryResultHasItsName) {
    EXPECT_STREQ(ResultName(ShareResult::Unknown), "Unknown");
    EXPECT_STREQ(ResultName(ShareResult::Shared), "Shared");
    EXPECT_STREQ(ResultName(ShareResult::NotShared), "NotShared");
}

TEST_F(ShareSheetTest, RecordingSheetKeepsRequestsAndAnswersInTheFrameLoop) {
    RecordingShareSheet sheet(engine);

    Catcher first;
    sheet.Share({{"/tmp/a.pdf", "/tmp/b.pdf"}, "Solar power", "Made with Zarvo"}, first.Done());
    // Calling back inside Share would run the caller's code in the middle of its own call; the
    // answer has to wait for the next frame.
    EXPECT_FALSE(first.answer) << "answered inside Share";
    engine.Frame();
    ASSERT_TRUE(first.answer);
    EXPECT_EQ(first.answer->result, ShareResult::Shared);
    EXPECT_EQ(first.answer->target, "recording");

    // Changes the answer for requests made from here on; the first has already been delivered.
    sheet.SetAnswer(ShareResult::NotShared, "");
    Catcher second;
    sheet.Share({{}, "second", ""}, second.Done());
    engine.Frame();
    ASSERT_TRUE(second.answer);
    EXPECT_EQ(second.answer->result, ShareResult::NotShared);

    // Requests are kept in the order made and stay readable after they have been answered.
    ASSERT_EQ(sheet.requests().size(), 2u);
    EXPECT_EQ(sheet.requests()[0].files, (std::vector<std::string>{"/tmp/a.pdf", "/tmp/b.pdf"}));
    EXPECT_EQ(sheet.requests()[0].subject, "Solar power");
    EXPECT_EQ(sheet.requests()[0].text, "Made with Zarvo");
}

// A stand-in xdg-email on PATH that records its arguments (NUL-separated) and exits as told.
class ShareDesktopTest : public ShareSheetTest {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // `pattern` holds the real directory name afterwards.
        std::string pattern = (fs::temp_directory_path() / "share-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The test directory comes first, so the fake script is found before an installed
        // xdg-email.
        env_.Set("PATH", (dir_.string() + ":/usr/bin:/bin").c_str());
        // Fixes both display variables, so the outcome does not depend on the session the tests
        // run in: an X display is present and Wayland is not.
        env_.Set("DISPLAY", ":99");
        env_.Set("WAYLAND_DISPLAY", nullptr);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void InstallFakeMailer(int exitStatus) {
        const fs::path script = dir_ / "xdg-email";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is made executable and run. The exit status is written into the script, which
        // lets a test choose success or failure.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \""
                              << (dir_ / "args").string() << "\"\nexit " << exitStatus << "\n";
        ::chmod(script.c_str(), 0755);
    }

    std::vector<std::string> RecordedArgs() {
        std::ifstream in(dir_ / "args", std::ios::binary);
        std::vector<std::string> args;
        for (std::string a; std::getline(in, a, '\0');) args.push_back(a);
        return args;
    }

    // WaitForPending lets the mailer finish without delivering anything, then one frame hands over
    // the answer. The catcher is local, so the callback must have run by the time this returns.
    std::optional<Answer> ShareAndWait(DesktopShareSheet& sheet, ShareRequest request) {
        Catcher catcher;
        sheet.Share(std::move(request), catcher.Done());
        sheet.WaitForPending();
        EXPECT_FALSE(catcher.answer) << "answered outside the frame loop";
        engine.Frame();
        return catcher.answer;
    }

    fs::path dir_;
    EnvGuard env_;
};

// Runs without a display first, then with Wayland alone, using the same sheet; the environment is
// therefore looked at for each share and not just once.
TEST_F(ShareDesktopTest, NoDesktopMeansNotSharedWithoutStartingAnything) {
    InstallFakeMailer(0);
    env_.Set("DISPLAY", nullptr);
    DesktopShareSheet sheet(engine);
    auto answer = ShareAndWait(sheet, {{}, "deck", ""});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, ShareResult::NotShared);
    EXPECT_EQ(answer->target, "");
    // The script creates this file whenever it runs, so its absence shows that the mailer was not
    // started.
    EXPECT_FALSE(fs::exists(dir_ / "args"));

    env_.Set("WAYLAND_DISPLAY", "wayland-0");  // either kind of session will do
    answer = ShareAndWait(sheet, {{}, "deck", ""});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, ShareResult::Shared);
}

TEST_F(ShareDesktopTest, ArgumentsReachTheMailerAsTheyAre) {
    InstallFakeMailer(0);
    // The blank in the name checks that a path stays a single argument.
    const fs::path deck = dir_ / "Solar power.pdf";
    std::ofstream(deck) << "%PDF-";
    // This file is never created. It must be left out of the arguments and logged, while the rest
    // of the share goes ahead.
    const std::string missing = (dir_ / "gone.pdf").string();
    // Created before the share so that the message about the missing file is caught.
    engine::LogCapture log;
    DesktopShareSheet sheet(engine);
    // Shell syntax in the subject must arrive as text, not run.
    const std::string subject = "Deck \"one\" $(touch " + (dir_ / "pwned").string() + ") & `id`";
    auto answer = ShareAndWait(sheet, {{deck.string(), missing}, subject, "line 1\nline 2"});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, ShareResult::Shared);
    EXPECT_EQ(answer->target, "xdg-email");
    // The order is fixed: subject, body, then attachments, each value directly after its option.
    EXPECT_EQ(RecordedArgs(),
              (std::vector<std::string>{"--subject", subject, "--body", "line 1\nline 2",
                                        "--attach", deck.string()}));
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
    EXPECT_TRUE(log.Contains("Share: file not found: " + missing));
}

// A name starting with a dash could be taken for an option; as an absolute path it starts with a
// slash.
TEST_F(ShareDesktopTest, RelativeAttachmentsBecomeAbsolute) {
    InstallFakeMailer(0);
    const fs::path old = fs::current_path();
    // The working directory belongs to the whole process. It is put back before the first ASSERT,
    // which could leave the test early, and before TearDown removes the directory.
    fs::current_path(dir_);
    std::ofstream("-deck.pdf") << "%PDF-";
    DesktopShareSheet sheet(engine);
    auto answer = ShareAndWait(sheet, {{"-deck.pdf"}, "", ""});
    fs::current_path(old);
    ASSERT_TRUE(answer);
    EXPECT_EQ(RecordedArgs(),
              (std::vector<std::string>{"--attach", (dir_ / "-deck.pdf").string()}));
}

TEST_F(ShareDesktopTest, FailingOrMissingMailerMeansNotShared) {
    // Any exit status other than 0 stands for failure here; 3 is just an example. The mailer did
    // start in this half of the test.
    InstallFakeMailer(3);
    DesktopShareSheet sheet(engine);
    auto answer = ShareAndWait(sheet, {{}, "deck", ""});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, ShareResult::NotShared);
    EXPECT_EQ(answer->target, "");

    fs::remove(dir_ / "xdg-email");
    // PATH is narrowed to the test directory, since an installed xdg-email could otherwise be
    // found once the fake is gone.
    env_.Set("PATH", dir_.c_str());
    engine::LogCapture log;
    answer = ShareAndWait(sheet, {{}, "deck", ""});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, ShareResult::NotShared);
    // The end of the message is the system's text for ENOENT, which tells a mailer that could not
    // start from one that ran and failed.
    EXPECT_TRUE(log.Contains("Share: cannot start xdg-email: No such file or directory"))
        << ::testing::PrintToString(log.texts());
}

}  // namespace
}  // namespace zarvo::share
