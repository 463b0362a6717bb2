/*
 * Checks how free text is cut down to a file stem and how the persistent data folder is chosen and
 * created. The stem cases are a table run through one loop. The folder tests each work in a fresh
 * temporary directory, with the environment pointed into it, so the order of setting, XDG and home
 * can be tried one step at a time.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/config/Settings.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/EnvGuard.h"

namespace zarvo::storage {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderStem, KeepsOnlyWhatAnyFileSystemCanName) {
    const struct {
        const char* text;
        const char* stem;
    } cases[] = {
        {"Solar power", "Solarpower"},
        {"a/b\\c", "abc"},
        {"../..", "...."},  // no separator left: stays inside the folder
        {" . ", ""},
        {"..", ""},
        {"", ""},
        {" \t\n", ""},
        {"x:y*z?", "xyz"},
        {"\"<quoted>\"|pipe", "quotedpipe"},
        {"tab\there", "tabhere"},
        {"no\u00A0break\u202Fnarrow\u3000ideographic", "nobreaknarrowideographic"},
        {"line\u2028sep\u0085nel", "linesepnel"},
        {"bell\x07"
         "del\x7F"
         "esc\x1B",
         "belldelesc"},
        {"Sonne \U0001F31E Energie", "Sonne\U0001F31EEnergie"},
        {"Café–Ünïcode", "Café–Ünïcode"},
        {"bad\xC3(utf8\xFF", "bad(utf8"},
        {"over\xC0\xAFlong", "overlong"},  // an overlong '/' must not pass
    };
    for (const auto& c : cases) EXPECT_EQ(SafeFileStem(c.text), c.stem) << '"' << c.text << '"';
    // The explicit length carries the text past the embedded NUL: 3 + 1 + 4 characters. Built from
    // the bare literal, the string would end at "nul".
    EXPECT_EQ(SafeFileStem(std::string("nul\0byte", 8)), "nulbyte");
}

using test::EnvGuard;

class DataFolderPath : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so this must be a mutable string
        // and counts as a path only after the call.
        std::string pattern = (fs::temp_directory_path() / "datafolder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Nothing creates this directory, so the first lookup has to make the whole chain below
        // it.
        env_.Set("HOME", (dir_ / "home").c_str());
        env_.Set("XDG_DATA_HOME", nullptr);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static unsigned Mode(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        // Drops the file type and keeps the permission bits, so the result compares directly with
        // 0700.
        return info.st_mode & 07777;
    }

    fs::path dir_;
    EnvGuard env_;
};

TEST_F(DataFolderPath, SettingsThenXdgThenHome) {
    const std::string home = (dir_ / "home/.local/share/zarvo").string();
    EXPECT_EQ(PersistentDataPath(""), home);
    EXPECT_TRUE(fs::is_directory(home));

    env_.Set("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
    EXPECT_EQ(PersistentDataPath(""), home);

    env_.Set("XDG_DATA_HOME", (dir_ / "xdg").c_str());
    EXPECT_EQ(PersistentDataPath(""), (dir_ / "xdg/zarvo").string());

    // The chosen folder wins although XDG_DATA_HOME is still set, gets no "zarvo" level, and loses
    // its trailing slash.
    EXPECT_EQ(PersistentDataPath((dir_ / "chosen/exports/").string()),
              (dir_ / "chosen/exports").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "chosen/exports"));
}

TEST_F(DataFolderPath, CreatedFoldersArePrivateAndExistingOnesUntouched) {
    fs::create_directory(dir_ / "shared");
    ::chmod((dir_ / "shared").c_str(), 0755);
    const std::string chosen = (dir_ / "shared/a/b").string();
    ASSERT_EQ(PersistentDataPath(chosen), chosen);
    // The level in between must be private too, not just the last one.
    EXPECT_EQ(Mode((dir_ / "shared/a").string()), 0700u);
    EXPECT_EQ(Mode((dir_ / "shared/a/b").string()), 0700u);
    EXPECT_EQ(Mode((dir_ / "shared").string()), 0755u);
    // Asking again is harmless.
    EXPECT_EQ(PersistentDataPath(chosen), chosen);
}

}  // namespace
}  // namespace zarvo::storage
