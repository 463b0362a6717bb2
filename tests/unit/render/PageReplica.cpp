#include "tests/unit/render/PageReplica.h"

#include "platform/engine/Engine.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace zarvo::render::test {
namespace {

constexpr float kWidth = 1280, kHeight = 720;
// Offsets for a title stretched over the page, with y going up. The lower edge is at 720 - 56 -
// 128 = 536 and the upper edge 56 below the top, so the band is 128 high and 1280 - 144 = 1136
// wide.
const ui::Vec2 kTitleMin{72, kHeight - 56 - 128}, kTitleMax{-72, -56};

ui::RectTransform& Place(engine::Object& o, ui::Vec2 aMin, ui::Vec2 aMax, ui::Vec2 oMin,
                         ui::Vec2 oMax) {
    auto& rt = ui::EnsureRect(o);
    rt.anchorMin = aMin;
    rt.anchorMax = aMax;
    rt.offsetMin = oMin;
    rt.offsetMax = oMax;
    return rt;
}

ui::RectTransform& Fill(engine::Object& o, float left = 0, float top = 0, float right = 0,
                        float bottom = 0) {
    return Place(o, {0, 0}, {1, 1}, {left, bottom}, {-right, -top});
}

}  // namespace

PageReplica PageReplica::Build(engine::Engine& engine) {
    PageReplica p;
    engine::Object& canvas = engine.CreateRoot("PageCanvas");
    Place(canvas, {0, 1}, {0, 1}, {0, -kHeight}, {kWidth, 0});
    canvas.AddComponent<ui::Image>().SetColor({1, 1, 1, 1});
    p.canvas = &canvas;

    engine::Object& title = canvas.AddChild("PageTitle");
    Place(title, {0, 0}, {1, 1}, kTitleMin, kTitleMax);
    p.title = &title.AddComponent<ui::Text>();
    p.title->fontSize = 56;
    p.title->bold = true;
    p.title->color = ui::Colour{0.13f, 0.14f, 0.17f, 1};
    p.title->alignment = ui::TextAnchor::MiddleLeft;

    engine::Object& row = canvas.AddChild("MainContentPanel");
    Fill(row, 72, 200, 72, 56);
    p.row = &row.AddComponent<ui::HorizontalLayoutGroup>();
    p.row->spacing = 48.f;
    engine::Object& column = row.AddChild("TextColumn");
    Fill(column);
    column.AddComponent<ui::VerticalLayoutGroup>();
    engine::Object& description = column.AddChild("PageDescription");
    Fill(description);
    p.description = &description.AddComponent<ui::Text>();
    p.description->fontSize = 28;
    p.description->color = ui::Colour{0.13f, 0.14f, 0.17f, 1};
    p.description->alignment = ui::TextAnchor::UpperLeft;

    engine::Object& holder = row.AddChild("PictureHolder");
    Fill(holder);
    p.holder = &holder;
    engine::Object& picture = holder.AddChild("VideoTexture");
    Fill(picture);
    p.picture = &picture.AddComponent<ui::RawImage>();
    picture.AddComponent<ui::AspectRatioFitter>().aspectMode =
        ui::AspectRatioFitter::AspectMode::FitInParent;
    return p;
}

void PageReplica::ShowSlide(const std::string& heading, const std::string& text,
                            const image::PictureRef& pic, bool toggleOn) {
    title->SetText(heading);
    title->alignment = ui::TextAnchor::MiddleLeft;
    auto& rt = *title->gameObject().GetComponent<ui::RectTransform>();
    rt.offsetMin = kTitleMin;
    rt.offsetMax = kTitleMax;
    description->SetText(text);
    picture->SetTexture(pic);
    if (pic && pic->height > 0)
        picture->gameObject().GetComponent<ui::AspectRatioFitter>()->SetAspectRatio(
            static_cast<float>(pic->width) / static_cast<float>(pic->height));
    row->reverseArrangement = !toggleOn;
    holder->SetActive(true);
}

void PageReplica::ShowTitleOnly(const std::string& heading) {
    title->SetText(heading);
    title->alignment = ui::TextAnchor::MiddleCenter;
    auto& rt = *title->gameObject().GetComponent<ui::RectTransform>();
    // With anchors at the page's corners, zero offsets stretch the title over the whole page, so
    // MiddleCenter centres it on the page and not in its band.
    rt.offsetMin = ui::Vec2{0, 0};
    rt.offsetMax = ui::Vec2{0, 0};
    description->SetText("");
    holder->SetActive(false);
}

}  // namespace zarvo::render::test
