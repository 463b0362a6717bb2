#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>

#include "platform/engine/Log.h"
#include "platform/prefs/LocalPreferences.h"
#include "platform/text/Escaped.h"

namespace {

namespace fs = std::filesystem;
using zarvo::engine::LogCapture;
using zarvo::engine::LogKind;
using Prefs = zarvo::prefs::LocalPreferences;

// Stream buffer iterators take raw bytes, including whitespace and zeros that formatted input
// would skip or mangle. A missing file reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes by length, so zero bytes inside the text do not end it, and replaces earlier contents.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The fixture has the same name as the class under test and hides it inside the tests, which is
// why they use the alias Prefs.
class LocalPreferences : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = (dir_ / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Lists the copies set aside from damaged files: prefs.json.corrupt-, eight digits, a hyphen,
    // six digits and perhaps a further number such as -2. The whole name has to match, so
    // prefs.json itself is left out. The order is whatever the folder gives.
    std::vector<fs::path> KeptCopies(const fs::path& folder) const {
        static const std::regex name(R"(prefs\.json\.corrupt-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(folder))
            if (std::regex_match(entry.path().filename().string(), name))
                kept.push_back(entry.path());
        return kept;
    }

    // Returns the names of everything directly in the test folder, so a leftover temporary file
    // shows up whatever it is called. Sorting is needed because directory order is unspecified.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    std::string file_;
};

TEST_F(LocalPreferences, EachKindRoundTripsThroughSave) {
    {
        // The inner scope destroys this store before the second one loads.
        Prefs prefs(file_);
        prefs.SetInt("min", std::numeric_limits<std::int32_t>::min());
        prefs.SetInt("max", std::numeric_limits<std::int32_t>::max());
        prefs.SetFloat("tenth", 0.1f);
        prefs.SetFloat("big", std::numeric_limits<float>::max());
        // The smallest positive float becomes 0 if the text has too few digits or the reader
        // flushes tiny values.
        prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        prefs.SetFloat("inf", -std::numeric_limits<float>::infinity());
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("name", "Zoë");
        prefs.SetString("empty", "");
        ASSERT_TRUE(prefs.Save().has_value());
    }
    Prefs again(file_);
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(again.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(again.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(again.GetFloat("big"), std::numeric_limits<float>::max());
    EXPECT_EQ(again.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(again.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // The fallback 1.0f is not NaN, so a NaN here proves the key was stored. isnan is needed
    // because NaN is unequal to itself.
    EXPECT_TRUE(std::isnan(again.GetFloat("nan", 1.0f)));
    EXPECT_EQ(again.GetString("name"), "Zoë");
    EXPECT_TRUE(again.HasKey("empty"));
    // A stored empty string counts as a value: the fallback must not replace it.
    EXPECT_EQ(again.GetString("empty", "fallback"), "");
    // Readable text stays readable in the file.
    EXPECT_NE(ReadBytes(file_).find("Zoë"), std::string::npos);
}

TEST_F(LocalPreferences, ReadingAnotherKindGivesTheFallbackAlsoAfterReload) {
    {
        Prefs prefs(file_);
        prefs.SetInt("count", 3);
        prefs.SetFloat("ratio", 2.0f);  // a whole number must stay a float
        prefs.SetString("digits", "42");
        // One key holds one value of one kind. Setting text over the integer drops the integer, so
        // GetInt gives -7 below.
        prefs.SetInt("changed", 1);
        prefs.SetString("changed", "now text");
        ASSERT_TRUE(prefs.Save().has_value());
    }
    Prefs prefs(file_);
    // No conversion takes place between kinds: the integer 3 is not offered as 3.0, and the text
    // 42 is not parsed as a number. The caller's fallback comes back instead.
    EXPECT_EQ(prefs.GetFloat("count", -1.5f), -1.5f);
    EXPECT_EQ(prefs.GetString("count", "fb"), "fb");
    EXPECT_EQ(prefs.GetInt("ratio", -7), -7);
    EXPECT_EQ(prefs.GetFloat("ratio"), 2.0f);
    EXPECT_EQ(prefs.GetInt("digits", -7), -7);
    EXPECT_EQ(prefs.GetInt("changed", -7), -7);
    EXPECT_EQ(prefs.GetString("changed"), "now text");
    EXPECT_EQ(prefs.GetInt("absent", 9), 9);
}

TEST_F(LocalPreferences, DeletionsAffectMemoryAndTheSavedFile) {
    Prefs prefs(file_);
    prefs.SetInt("a", 1);
    prefs.SetString("b", "two");
    prefs.SetFloat("c", 3.0f);
    prefs.DeleteKey("a");
    // Deleting a key that was not set has no effect and is no error.
    prefs.DeleteKey("never-set");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("a", -1), -1);
    EXPECT_TRUE(prefs.HasKey("b"));
    ASSERT_TRUE(prefs.Save().has_value());
    // A fresh store reads the file again, which shows that the deletion was saved and not just
    // made in memory.
    EXPECT_FALSE(Prefs(file_).HasKey("a"));
    EXPECT_TRUE(Prefs(file_).HasKey("c"));

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("c"));
    ASSERT_TRUE(prefs.Save().has_value());
    Prefs reloaded(file_);
    EXPECT_FALSE(reloaded.HasKey("b"));
    EXPECT_FALSE(reloaded.HasKey("c"));
}

TEST_F(LocalPreferences, NothingIsWrittenBeforeSaveWhichCreatesMissingFolders) {
    const fs::path nested = dir_ / "a" / "b" / "prefs.json";
    LogCapture log;
    Prefs prefs(nested.string());
    EXPECT_EQ(prefs.path(), nested.string());
    // These changes stay in memory; Save is what creates the two missing folders and the file.
    prefs.SetInt("x", 1);
    prefs.DeleteAll();
    prefs.SetString("y", "z");
    EXPECT_FALSE(fs::exists(dir_ / "a"));
    EXPECT_TRUE(log.lines().empty()) << "a missing file is not an error";

    ASSERT_TRUE(prefs.Save().has_value());
    EXPECT_EQ(Prefs(nested.string()).GetString("y"), "z");
    EXPECT_EQ(fs::directory_iterator(nested.parent_path())->path(), nested) << "no temp file left";
}

TEST_F(LocalPreferences, ExistingFileIsUntouchedUntilSave) {
    // The stored form gives each key an object whose single member names the kind. Here k holds
    // the integer 5.
    WriteBytes(file_, R"({"version":1,"values":{"k":{"int":5}}})");
    const std::string before = ReadBytes(file_);
    Prefs prefs(file_);
    EXPECT_EQ(prefs.GetInt("k"), 5);
    prefs.SetInt("k", 6);
    EXPECT_EQ(ReadBytes(file_), before);
    ASSERT_TRUE(prefs.Save().has_value());
    EXPECT_EQ(Prefs(file_).GetInt("k"), 6);
}

TEST_F(LocalPreferences, ArbitraryBytesSurviveAsKeysAndTexts) {
    using namespace std::string_literals;
    // Mixes valid UTF-8 with byte sequences that are not, which JSON text cannot carry directly.
    // The s suffix keeps the zero byte: that text has 12 characters, where a plain literal would
    // be cut to 8.
    const std::vector<std::string> texts = {
        "line one\nline two\r\n",
        R"(say "hi" \ back\slash {"json":1})",
        "emoji 😀 and 中文",
        "\xff\xfe invalid start bytes",
        "lone continuation \x80 here",
        "overlong \xc0\xaf slash",
        "surrogate \xed\xa0\x80 half",
        "cut short \xe2\x82",
        "embedded\0nul"s,
        "\t\x01 control",
        "6869",  // looks like hex: must not be taken for an escaped key
    };
    {
        Prefs prefs(file_);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Every text is used twice, as a value and as a key. For i = 10, value10 holds 6869
            // and the key 6869 holds 10.
            prefs.SetString("value" + std::to_string(i), texts[i]);
            prefs.SetInt(texts[i], static_cast<std::int32_t>(i));
        }
        ASSERT_TRUE(prefs.Save().has_value());
    }
    LogCapture log;
    Prefs again(file_);
    // An empty log shows that the loader did not take these bytes for damage.
    EXPECT_TRUE(log.lines().empty());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(texts[i]));
        EXPECT_EQ(again.GetString("value" + std::to_string(i)), texts[i]);
        EXPECT_EQ(again.GetInt(texts[i], -1), static_cast<std::int32_t>(i));
    }
    // 68 69 is hi in hex, so this key would appear if the plain key 6869 had been decoded.
    EXPECT_FALSE(again.HasKey("hi"));
}

TEST_F(LocalPreferences, DamagedFileIsLoggedKeptAsideAndReplacedByAnEmptyStore) {
    const std::string good = R"({"version":1,"values":{"a":{"int":1},"b":{"string":"some text"}}})";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"garbage", std::string("\x89PNG\0\x01garbage\xff", 15)},
        {"raw bytes where a value goes", "{\"version\":\xff\xfe\n}"},
        {"not an object", "[1,2,3]"},
        {"unknown version", R"({"version":99,"values":{"a":{"int":1}}})"},
        {"int out of range", R"({"version":1,"values":{"a":{"int":4294967296}}})"},
        {"unknown kind", R"({"version":1,"values":{"a":{"colour":1}}})"},
        {"bad hex key", R"({"version":1,"values":{},"byteKeys":{"zz":{"int":1}}})"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / std::to_string(n++);
        fs::create_directory(folder);
        const std::string file = (folder / "prefs.json").string();
        WriteBytes(file, c.bytes);

        LogCapture log;
        Prefs prefs(file);

        ASSERT_EQ(log.lines().size(), 1u);
        const std::string line = log.texts()[0];
        EXPECT_EQ(log.lines()[0].kind, LogKind::Error);
        EXPECT_NE(line.find(file), std::string::npos) << line;
        // The parser's reason quotes the bytes it stopped at: escaped, so the log stays UTF-8.
        EXPECT_TRUE(zarvo::text::IsValidUtf8(line)) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        const auto kept = KeptCopies(folder);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), c.bytes);
        EXPECT_NE(line.find(kept[0].string()), std::string::npos) << line;
        EXPECT_FALSE(prefs.HasKey("a"));

        prefs.SetInt("fresh", 1);
        ASSERT_TRUE(prefs.Save().has_value());
        EXPECT_EQ(Prefs(file).GetInt("fresh"), 1);
        EXPECT_EQ(ReadBytes(kept[0]), c.bytes);
    }
}

TEST_F(LocalPreferences, EachDamagedLoadKeepsItsOwnCopy) {
    WriteBytes(file_, "first bad");
    { Prefs prefs(file_); }
    // The first load moved the bad file away, so this creates a new one. Loads this close together
    // can get the same digits in the name, and the second copy must not overwrite the first.
    WriteBytes(file_, "second bad");
    { Prefs prefs(file_); }

    const auto kept = KeptCopies(dir_);
    ASSERT_EQ(kept.size(), 2u);
    // The copies are listed in no fixed order, so their contents are sorted before comparing.
    std::vector<std::string> contents = {ReadBytes(kept[0]), ReadBytes(kept[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad"}));
}

TEST_F(LocalPreferences, UnreadablePathIsMovedAsideSoSavingWorks) {
    fs::create_directory(file_);  // a folder where the file should be cannot be read
    WriteBytes(fs::path(file_) / "inside", "keep me");

    LogCapture log;
    Prefs prefs(file_);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].kind, LogKind::Error);
    const auto kept = KeptCopies(dir_);
    ASSERT_EQ(kept.size(), 1u);
    // The folder was moved as a whole with its contents, which frees the path for the Save below.
    EXPECT_EQ(ReadBytes(kept[0] / "inside"), "keep me");

    prefs.SetInt("k", 2);
    ASSERT_TRUE(prefs.Save().has_value());
    EXPECT_EQ(Prefs(file_).GetInt("k"), 2);
}

TEST_F(LocalPreferences, SaveUnderARegularFileFailsAndLeavesItAlone) {
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "not a folder");
    // Two levels of the path lie below a regular file, so the folders cannot be created. The error
    // has to name that file.
    Prefs prefs((blocker / "sub" / "prefs.json").string());
    prefs.SetInt("k", 1);

    const auto saved = prefs.Save();
    ASSERT_FALSE(saved.has_value());
    EXPECT_NE(saved.error().find(blocker.string()), std::string::npos) << saved.error();
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"blocker"});
}

TEST_F(LocalPreferences, FailedReplaceLeavesNoTempFileBehind) {
    // Loads while the path is still free. Had the folder been there already, the constructor would
    // have moved it aside and Save would succeed.
    Prefs prefs(file_);
    // Created after loading: renaming a file over a non-empty folder fails.
    fs::create_directory(file_);
    WriteBytes(fs::path(file_) / "inside", "old");
    prefs.SetInt("k", 1);

    const auto saved = prefs.Save();
    ASSERT_FALSE(saved.has_value());
    EXPECT_FALSE(saved.error().empty());
    EXPECT_EQ(ReadBytes(fs::path(file_) / "inside"), "old");
    // Just the blocking folder is left: the temporary file is gone, and a failed Save sets no copy
    // aside.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"prefs.json"});
}

}  // namespace

namespace {

// Written in the background: each save's values as they were when it was asked for, complete and
// in order; the store's end finishes a pending write; a failed write is logged.
TEST_F(LocalPreferences, BackgroundSavesLandInOrderAndTheEndFinishesThem) {
    {
        Prefs prefs(file_, Prefs::Writes::InBackground);
        for (int i = 1; i <= 20; ++i) {
            prefs.SetInt("k", i);
            prefs.SetString("text", std::string(static_cast<std::size_t>(i) * 1000, 'x'));
            ASSERT_TRUE(prefs.Save().has_value());
        }
        prefs.SetInt("k", 99);  // not saved: the file keeps the last save's values
        prefs.Flush();
        Prefs read(file_);
        EXPECT_EQ(read.GetInt("k"), 20);
        EXPECT_EQ(read.GetString("text").size(), 20000u);

        prefs.SetInt("k", 21);
        ASSERT_TRUE(prefs.Save().has_value());
    }
    EXPECT_EQ(Prefs(file_).GetInt("k"), 21) << "the pending write finished with the store";
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"prefs.json"}) << "no temp file left";

    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "not a folder");
    LogCapture log;
    {
        Prefs prefs((blocker / "prefs.json").string(), Prefs::Writes::InBackground);
        prefs.SetInt("k", 1);
        ASSERT_TRUE(prefs.Save().has_value());
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].kind, LogKind::Error);
    EXPECT_TRUE(log.lines()[0].text.starts_with("The local preferences could not be saved: "))
        << log.lines()[0].text;
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
}

}  // namespace
