// A whole generation over the real web stack: what the services receive, the pace of the
// pictures, the deck the editor opens with, and a log that never shows the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Managers/VideoManager.h"
#include "tests/integration/builder/LiveBuilder.h"

namespace zarvo::test {
namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Where the named header stands among those sent; -1 when it was not sent.
long PlaceOf(const Headers& headers, const std::string& name) {
    const auto at = std::find_if(headers.begin(), headers.end(),
                                 [&](const auto& h) { return h.first == name; });
    return at == headers.end() ? -1 : at - headers.begin();
}

// A header that is missing and one that is sent empty both give an empty string; PlaceOf tells
// them apart.
std::string ValueOf(const Headers& headers, const std::string& name) {
    const long at = PlaceOf(headers, name);
    return at < 0 ? std::string() : headers[static_cast<std::size_t>(at)].second;
}

TEST(BuilderHappyPath, BuildsTheDeckAndOpensTheEditor) {
    const std::string key = "sk-live-7d31e0";
    LiveOptions options;
    options.key = key;
    LiveBuilder live(options);
    ASSERT_TRUE(live.configured());
    const std::string keywords = "Solar energy";
    live.Make(keywords);

    // When each picture was asked for, in app seconds (the clock stands still while one is out).
    std::vector<double> askedAt;
    ASSERT_TRUE(live.RunUntil([&] {
        while (askedAt.size() < static_cast<std::size_t>(live.server.RequestCount("image")))
            askedAt.push_back(live.app->engine().timeSeconds());
        return live.Shown("MainPage");
    }));

    const auto& b = live.builder();
    EXPECT_EQ(b.SlideContents.size(), 6u);
    EXPECT_EQ(b.SlideTitles.size(), 5u);
    EXPECT_EQ(b.Images.size(), 6u);
    EXPECT_EQ(b.videoContents.size(), 6u);
    EXPECT_EQ(b.SubtitleBoxes.size(), 6u);
    EXPECT_EQ(live.server.RequestCount("moderation"), 1);
    EXPECT_EQ(live.server.RequestCount("chat"), 1);
    EXPECT_EQ(live.server.RequestCount("image"), 5);
    ASSERT_EQ(askedAt.size(), 5u);
    for (std::size_t i = 1; i < askedAt.size(); ++i)
        EXPECT_NEAR(askedAt[i] - askedAt[i - 1], 10.0, 0.15) << i;

    EXPECT_TRUE(live.Shown("MainPage"));
    EXPECT_FALSE(live.Shown("KeywordsPage"));
    EXPECT_FALSE(live.Shown("LoadingPanel"));
    EXPECT_FALSE(live.Shown("CancelButton"));
    EXPECT_EQ(b.KeywordsField->text(), "");
    EXPECT_EQ(live.notification().Description, "");
    EXPECT_EQ(b.PageTitle->text(), b.videoContents.front().Title);

    const Headers moderation = live.server.LastRequestHeaders("moderation");
    ASSERT_GE(PlaceOf(moderation, "Content-Type"), 0);
    EXPECT_LT(PlaceOf(moderation, "Content-Type"), PlaceOf(moderation, "Authorization"));
    EXPECT_EQ(ValueOf(moderation, "Content-Type"), "application/json");
    EXPECT_EQ(ValueOf(moderation, "Authorization"), "Bearer " + key);
    const auto asked =
        nlohmann::json::parse(live.server.LastRequestBody("moderation"), nullptr, false);
    EXPECT_EQ(asked, (nlohmann::json{{"input", keywords}}));

    const Headers chat = live.server.LastRequestHeaders("chat");
    ASSERT_GE(PlaceOf(chat, "Authorization"), 0);
    EXPECT_LT(PlaceOf(chat, "Authorization"), PlaceOf(chat, "Content-Type"));
    EXPECT_EQ(ValueOf(chat, "Authorization"), "Bearer " + key);
    EXPECT_EQ(live.server.LastRequestBody("chat"), VideoManager::ChatRequestBody(keywords));

    for (const auto& line : live.log.texts()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find("Bearer"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace zarvo::test
