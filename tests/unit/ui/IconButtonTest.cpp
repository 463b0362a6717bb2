/*
 * Checks that refreshing an icon button puts its picture into the image it refers to, and that a
 * copied button refers to the image in its own copy.
 */
#include <gtest/gtest.h>

#include "platform/image/Picture.h"
#include "platform/ui/Image.h"
#include "platform/ui/kit/IconButton.h"
#include "tests/unit/ui/UiFixture.h"

namespace zarvo::ui::kit {
namespace {

using KitIconButton = test::UiFixture;

TEST_F(KitIconButton, RefreshShowsTheIconInItsOwnImageAlsoInACopy) {
    auto& list = engine.CreateRoot("list");
    auto& tmpl = list.AddChild("button");
    auto& button = tmpl.AddComponent<IconButton>();
    auto& image = tmpl.AddChild("icon").AddComponent<Image>();
    button.iconImage = &image;
    button.Icon = image::MakePicture(4, 4);
    button.Refresh();
    EXPECT_EQ(image.sprite(), button.Icon);

    // The copy's iconImage has to point at the copied child; if it still pointed at the
    // template's, the Refresh below would change the wrong image.
    engine::Object& copy = engine.Instantiate(tmpl, list);
    auto* copied = copy.GetComponent<IconButton>();
    copied->Icon = image::MakePicture(8, 8);
    copied->Refresh();
    EXPECT_EQ(copy.GetChild(0)->GetComponent<Image>()->sprite(), copied->Icon);
    EXPECT_NE(image.sprite(), copied->Icon) << "the template's image keeps its icon";
}

}  // namespace
}  // namespace zarvo::ui::kit
