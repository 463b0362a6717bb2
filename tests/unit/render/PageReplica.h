// The slide page as the builder's screen builds it (a 1280 x 720 root: title band, and a row with
// a text column and a picture holder), with the settings the builder's refresh makes for a slide.
#pragma once

#include "platform/engine/Object.h"
#include "platform/image/Picture.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace zarvo::render::test {

struct PageReplica {
    engine::Object* canvas = nullptr;
    ui::Text* title = nullptr;
    ui::Text* description = nullptr;
    ui::HorizontalLayoutGroup* row = nullptr;
    engine::Object* holder = nullptr;
    ui::RawImage* picture = nullptr;

    static PageReplica Build(engine::Engine& engine);

    // A slide with text and a picture; the picture on the right while the box's toggle is on.
    void ShowSlide(const std::string& heading, const std::string& text,
                   const image::PictureRef& pic, bool toggleOn);
    // A slide with only a title: centred across the page, no picture.
    void ShowTitleOnly(const std::string& heading);
};

}  // namespace zarvo::render::test
