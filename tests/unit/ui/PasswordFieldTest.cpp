// A password field keeps its text but shows one '*' for each character, so no screen (nor a
// screenshot of it) shows the password; the caret and selection follow the stars.
#include <gtest/gtest.h>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::ui {
namespace {

using UiPasswordField = test::UiFixture;

TEST_F(UiPasswordField, ShowsAStarPerCharacterAndMapsOffsetsOntoThem) {
    auto& root = engine.CreateRoot("field");
    auto& field = root.AddComponent<InputField>();
    auto& label = root.AddChild("label").AddComponent<Text>();
    field.textComponent = engine::Ref<Text>(&label);
    field.password = true;

    field.SetText("pä密-x");  // 5 characters in 8 bytes
    EXPECT_EQ(field.text(), "pä密-x");
    EXPECT_EQ(label.text(), "*****");
    EXPECT_EQ(field.LabelIndex(0), 0u);
    EXPECT_EQ(field.LabelIndex(3), 2u) << "after p and ä";
    EXPECT_EQ(field.LabelIndex(6), 3u) << "after the three bytes of 密";
    EXPECT_EQ(field.LabelIndex(8), 5u);
    EXPECT_EQ(field.LabelIndex(100), 5u) << "past the end stays at the end";

    field.SetText("");
    EXPECT_EQ(label.text(), "");

    field.password = false;
    field.SetText("plain");
    EXPECT_EQ(label.text(), "plain");
    EXPECT_EQ(field.LabelIndex(3), 3u);
}

}  // namespace
}  // namespace zarvo::ui
