// The stand-in backend's own keeping of players and news: passwords only as salted hashes, news
// from a start-up file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "services/BackendNewsFile.h"
#include "services/BackendStore.h"

namespace zarvo::services {
namespace {

TEST(BackendPasswords, AreKeptAsSaltedHashesThatOnlyTheRightPasswordMatches) {
    BackendStore store;
    // ann is still read after bob is added, so the references that Add returns have to stay valid
    // as the store grows.
    const BackendPlayer& ann = store.Add("ann@example.com", "s3cret-pw");
    const BackendPlayer& bob = store.Add("bob@example.com", "s3cret-pw");
    EXPECT_EQ(ann.password.hash.find("s3cret-pw"), std::string::npos);
    EXPECT_NE(ann.password.salt, bob.password.salt);
    EXPECT_NE(ann.password.hash, bob.password.hash) << "the same password, hashed apart";
    EXPECT_TRUE(ann.password.Matches("s3cret-pw"));
    // Near misses: nothing, one character short, a trailing space and another case. Matching must
    // neither trim nor fold.
    for (const char* wrong : {"", "s3cret-p", "s3cret-pw ", "S3CRET-PW"})
        EXPECT_FALSE(ann.password.Matches(wrong)) << wrong;
    // A default-made hash must refuse even the empty password, or a player without a stored one
    // could be matched by typing nothing.
    EXPECT_FALSE(PasswordHash{}.Matches("")) << "no hash matches nothing";
}

TEST(BackendNewsFile, ReadsItemsInOrderAndRefusesWhatIsNoList) {
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("zarvo-news-" + std::to_string(::getpid()) + ".json");
    std::vector<BackendNewsItem> news;
    std::string error;

    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadNewsFile opens it.
    std::ofstream(path) << R"([{"Title":"(Not Closable) Update","Body":"<b>Now</b>"},
                              {"Title":"Second","Body":"two","NewsId":"N2"}])";
    ASSERT_TRUE(ReadNewsFile(path.string(), news, error)) << error;
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[0].title, "(Not Closable) Update");
    EXPECT_EQ(news[0].body, "<b>Now</b>");
    EXPECT_EQ(news[1].newsId, "N2");

    // An object in place of a list, a list whose item is no object, and text that is not JSON.
    for (const char* bad : {R"({"Title":"x"})", "[1]", "not json"}) {
        std::ofstream(path) << bad;
        EXPECT_FALSE(ReadNewsFile(path.string(), news, error)) << bad;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(news.size(), 2u) << "a refused file changes nothing";
    }
    // With the file gone, the last call covers a path that cannot be opened.
    std::filesystem::remove(path);
    EXPECT_FALSE(ReadNewsFile(path.string(), news, error));
}

}  // namespace
}  // namespace zarvo::services
