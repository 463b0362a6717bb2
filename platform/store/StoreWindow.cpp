/*
 * Builds a card with a centred text on first use and then reuses it. Show and Hide keep a count of
 * overlapping flows, and the card is switched off when that count returns to zero. Each Show must
 * therefore be matched by one Hide; a flow that never finishes keeps the card up.
 */
#include "platform/store/StoreWindow.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zarvo::store {
namespace {

engine::Object& Boxed(engine::Object& o, ui::Vec2 anchorMin, ui::Vec2 anchorMax, ui::Vec2 offsetMin,
                      ui::Vec2 offsetMax) {
    auto& rect = ui::EnsureRect(o);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.offsetMin = offsetMin;
    rect.offsetMax = offsetMax;
    return o;
}

}  // namespace

StoreWindow::StoreWindow(engine::Engine& engine, std::string parentName)
    : engine_(engine), parentName_(std::move(parentName)) {}

StoreWindow::~StoreWindow() = default;

void StoreWindow::Show(const std::string& text) {
    ++showing_;
    if (!window_) {
        engine::Object* parent = engine_.FindRoot(parentName_);
        engine::Object& window =
            parent ? parent->AddChild("StoreWindow") : engine_.CreateRoot("StoreWindow");
        // A card across the lower part of the screen, like a store's sheet.
        Boxed(window, {0, 0}, {1, 0}, {24, 24}, {-24, 224});
        window.AddComponent<ui::Image>().SetColor(ui::Colour{0.13f, 0.14f, 0.17f, 1});
        engine::Object& label =
            Boxed(window.AddChild("StoreText"), {0, 0}, {1, 1}, {24, 16}, {-24, -16});
        auto& t = label.AddComponent<ui::Text>();
        t.fontSize = 22;
        t.color = ui::Colour{1, 1, 1, 1};
        t.alignment = ui::TextAnchor::MiddleCenter;
        window_ = engine::Ref<engine::Object>(&window);
    }
    window_->SetActive(true);
    // A window made as a root has no parent and skips this.
    if (engine::Object* parent = window_->parent())
        window_->SetSiblingIndex(parent->childCount() - 1);  // over the rest
    if (auto* t = window_->GetComponentInChildren<ui::Text>()) t->SetText(text);
}

void StoreWindow::Hide() {
    // The guard keeps a surplus Hide from taking the count to -1, from where the next Show would
    // only reach 0 and shown() would report false.
    if (showing_ > 0) --showing_;
    if (showing_ == 0 && window_) window_->SetActive(false);
}

bool StoreWindow::shown() const {
    return window_ && window_->activeSelf() && showing_ > 0;
}

}  // namespace zarvo::store
