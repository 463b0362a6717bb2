/*
 * Puts the update, review, push, social and connectivity components on one root object, and their
 * visible parts elsewhere: the alert window under the canvas, the link buttons on the keyword
 * page. The watch holds a reference to the window, which is built switched off. Each link button
 * calls the social component with an address fixed when the screen is built.
 */
#include "screens/DeviceServices.h"

#include <string>
#include <utility>
#include <vector>

#include "Scripts/Managers/AutomaticReviewManager.h"
#include "Scripts/Managers/InAppUpdateManager.h"
#include "Scripts/Managers/PushNotificationManager.h"
#include "Scripts/Managers/SocialManager.h"
#include "Scripts/VersionCheck.h"
#include "platform/config/Settings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/kit/ModalWindow.h"
#include "screens/ScreenKit.h"

namespace zarvo::screens {

using engine::Object;
using engine::Ref;

namespace {

// Both anchors sit at the parent's middle and the offsets reach half the size each way:
// Centered(560, 300) runs from (-280, -150) to (280, 150).
Place Centered(float width, float height) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {-width / 2, -height / 2}, {width / 2, height / 2}};
}

// Hidden until the watch shows it; it has no close control of its own (Close would not act on a
// window shown without Open), only OK, which switches it off like the watch does.
ui::kit::ModalWindow& BuildNetworkCheckWindow(Object& canvas) {
    Object& window = Box(canvas, "NetworkCheckWindow", Fill());
    window.SetActive(false);
    auto& modal = window.AddComponent<ui::kit::ModalWindow>();
    modal.canvasGroup = Ref<ui::CanvasGroup>(&window.AddComponent<ui::CanvasGroup>());
    Panel(window, "Shade", Fill(), look::kShade);
    Object& card = Panel(window, "Card", Centered(560, 300), look::kCard);
    auto& title = Label(card, "Title", TopBand(24, 48, 32), "", look::kHeadingSize);
    title.bold = true;
    auto& body = Label(card, "Description", Fill(32, 84, 32, 104), "", look::kBodySize, look::kInk,
                       ui::TextAnchor::UpperLeft);
    // Pinned to the card's bottom-right corner, 160 wide and 56 tall. Its top edge is at 80, so
    // the description's bottom margin of 104 leaves 24 between them.
    auto& ok = TextButton(card, "AlertOkButton", {{1, 0}, {1, 0}, {-192, 24}, {-32, 80}}, "OK");
    ok.onClick.AddPersistent<Object>(&window, [](Object* w) { w->SetActive(false); });
    // Both labels start empty; the modal window reaches them through these references.
    modal.windowTitle = Ref<ui::Text>(&title);
    modal.windowDescription = Ref<ui::Text>(&body);
    return modal;
}

void BuildLinkControls(Object& page, SocialManager& social, const config::Settings& settings) {
    std::vector<std::pair<const char*, std::string>> links;
    // An empty address gets no button, so the row can hold two, one or none.
    if (!settings.websiteLink.empty()) links.emplace_back("Website", settings.websiteLink);
    if (!settings.privacyLink.empty()) links.emplace_back("Privacy", settings.privacyLink);
    constexpr float kWidth = 152, kGap = look::kUnit;
    // The size is unsigned, so the test keeps 0 - 1 from wrapping when there are no links. Two
    // links give 2 * 152 + 8 = 312, so the buttons span -156 to -4 and 4 to 156.
    const float total = links.size() * kWidth + (links.size() > 1 ? links.size() - 1 : 0) * kGap;
    // A row centred above the rights line.
    Object& row = Box(page, "Links", BottomBand(64, 40, 24));
    float x = -total / 2;
    for (const auto& [caption, address] : links) {
        auto& button = TextButton(row, std::string(caption) + "Link",
                                  {{0.5f, 0}, {0.5f, 1}, {x, 0}, {x + kWidth, 0}}, caption,
                                  look::kPaper, look::kAccent, look::kSmallSize);
        // The address is captured by value because `links` is gone by the time of a click.
        button.onClick.AddPersistent<SocialManager>(
            &social, [address](SocialManager* s) { s->OpenLink(address); });
        x += kWidth + kGap;
    }
}

}  // namespace

void BuildDeviceServices(engine::Engine& engine, Object& canvas, Object& keywordsPage) {
    Object& device = engine.CreateRoot("DeviceServices");
    device.AddComponent<InAppUpdateManager>();
    device.AddComponent<AutomaticReviewManager>();
    device.AddComponent<PushNotificationManager>();
    auto& social = device.AddComponent<SocialManager>();
    auto& watch = device.AddComponent<VersionCheck>();
    watch.NetworkCheckWindow = Ref<ui::kit::ModalWindow>(&BuildNetworkCheckWindow(canvas));

    const config::Settings defaults;
    // The pointer may be null; the default settings then stand in for it.
    const config::Settings* settings = engine.facilities().settings;
    BuildLinkControls(keywordsPage, social, settings ? *settings : defaults);
}

}  // namespace zarvo::screens
