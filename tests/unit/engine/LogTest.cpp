/*
 * Checks that lines given to Log reach a LogCapture and the log file, with registered secrets
 * masked. Secrets and the open file belong to Log as a whole, not to a test, so a test that sets
 * them clears or closes them again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "tests/support/ScratchFolder.h"

namespace zarvo::engine {
namespace {

TEST(LogLines, PlainAndErrorLinesReachEveryCaptureInOrderWithSecretsMasked) {
    LogCapture capture;
    Log::AddSecret("sk-very-secret");
    Log::Info("Bearer sk-very-secret went out");
    Log::Error("failed");
    Log::ClearSecrets();
    EXPECT_EQ(capture.lines(), (std::vector<LogLine>{{LogKind::Plain, "Bearer *** went out"},
                                                     {LogKind::Error, "failed"}}));
    Log::Info("after");
    EXPECT_TRUE(capture.Contains("after"));
}

// The limit lies between seven and eight characters: masking "k" would riddle ordinary words such
// as "keep". A long enough key is masked even inside a longer word, which gives "***x".
TEST(LogLines, KeysShorterThanEightCharactersAreNotMaskedInRunningText) {
    LogCapture capture;
    for (const char* secret : {"k", "seven77", "eight888"}) Log::AddSecret(secret);
    Log::Info("keep keys seven77 apart, eight888 and eight888x");
    Log::ClearSecrets();
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"keep keys seven77 apart, *** and ***x"});
}

TEST(LogLines, TheLogFileGetsTheSameLinesTaggedByKind) {
    const zarvo::test::ScratchFolder folder("log-file");
    const std::string path = (folder / "log.txt").string();
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("one");
    Log::Error("two");
    // Closed before reading, so the comparison does not depend on what has been flushed.
    Log::CloseFile();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "one\n[error] two\n");
}

}  // namespace
}  // namespace zarvo::engine
