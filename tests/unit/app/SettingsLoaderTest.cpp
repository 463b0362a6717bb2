// The settings' sources in their order of precedence, and the base addresses as the services'
// paths are joined to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SettingsLoader.h"

namespace zarvo::app {
namespace {

TEST(SettingsLoader, FlagsOverTheFileAndBaseAddressesLoseTrailingSlashes) {
    config::Settings s;
    // The comment and the blank line have to pass without a refusal, and login-title is set here
    // so that the flag below has something to override.
    ASSERT_EQ(ApplySettingsText("# addresses\n"
                                "language-model-url = https://api.example.com/\n"
                                "\n"
                                "text-to-image-url = https://image.example.com//\n"
                                "login-title = FILE\n",
                                s),
              "");
    std::vector<std::string> rest;
    // Applied to the same settings after the text, so the flag's title wins. An argument that
    // names no setting, such as --headless, is handed back in rest.
    ASSERT_EQ(ApplyFlags({"--login-title=FLAG", "--headless", "--backend-url=http://127.0.0.1:9/"},
                         s, rest),
              "");
    EXPECT_EQ(rest, std::vector<std::string>{"--headless"});
    // Runs after both sources, so the addresses are checked whether they came from the text or a
    // flag, with one trailing slash or two.
    FinishSettings(s);
    EXPECT_EQ(s.languageModelBaseUrl, "https://api.example.com");
    EXPECT_EQ(s.textToImageBaseUrl, "https://image.example.com");
    EXPECT_EQ(s.backendBaseUrl, "http://127.0.0.1:9");
    EXPECT_EQ(s.loginTitleId, "FLAG");
}

TEST(SettingsLoader, LinesAndFlagsItCannotReadAreRefusedByName) {
    config::Settings s;
    EXPECT_EQ(ApplySettingsText("login-title = A\nno equals sign\n", s),
              "line 2: expected name = value");
    EXPECT_EQ(ApplySettingsText("colour = blue\n", s), "line 1: unknown setting 'colour'");
    std::vector<std::string> rest;
    EXPECT_EQ(ApplyFlags({"--login-title"}, s, rest),
              "--login-title needs a value (--login-title=...)");
}

}  // namespace
}  // namespace zarvo::app
