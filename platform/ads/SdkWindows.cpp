/*
 * Builds the consent form and the full-screen ad window as trees of UI objects under a given
 * parent. Small helpers place a rectangle, fill it, label it or make it a button, and the two
 * Build functions combine them with fixed offsets. The buttons only call back into AdsSdk, which
 * they hold by reference, so the SDK must outlive the windows. For a rewarded ad a countdown
 * component swaps one text for another when its time is up.
 */
#include "platform/ads/SdkWindows.h"

#include <cmath>
#include <string>

#include "platform/ads/AdsSdk.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/text/GeneralNumber.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zarvo::ads {
namespace {

using engine::Object;

// The SDK's own look: close to the app's, as a phone's system windows are.
constexpr ui::Colour kInk{0.13f, 0.14f, 0.17f, 1}, kMuted{0.42f, 0.45f, 0.50f, 1};
constexpr ui::Colour kCard{1, 1, 1, 1}, kPaper{0.93f, 0.94f, 0.96f, 1};
constexpr ui::Colour kAccent{0.10f, 0.45f, 0.91f, 1}, kOnAccent{1, 1, 1, 1};
constexpr ui::Colour kAdBackground{0.07f, 0.08f, 0.11f, 1}, kClear{0, 0, 0, 0};

// Anchors are fractions of the parent, with y counted upwards, and offsets are distances from
// those anchors. Equal anchors on an axis give a fixed size there, while 0 and 1 stretch with the
// parent.
Object& Box(Object& parent, std::string name, ui::Vec2 anchorMin, ui::Vec2 anchorMax,
            ui::Vec2 offsetMin, ui::Vec2 offsetMax) {
    Object& o = parent.AddChild(std::move(name));
    auto& rect = ui::EnsureRect(o);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.offsetMin = offsetMin;
    rect.offsetMax = offsetMax;
    return o;
}

// A band `height` tall, `from` below the parent's top, `side` in from each side.
Object& TopBand(Object& parent, std::string name, float from, float height, float side) {
    // Offsets count down from the top edge, hence the negative y values. The consent title, with
    // from 32, height 44 and side 40, gets offsets {40, -76} and {-40, -32}.
    return Box(parent, std::move(name), {0, 1}, {1, 1}, {side, -from - height}, {-side, -from});
}

Object& Filled(Object& o, ui::Colour colour) {
    o.AddComponent<ui::Image>().SetColor(colour);
    return o;
}

ui::Text& Label(Object& o, std::string text, int size, ui::Colour colour,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleLeft) {
    auto& label = o.AddComponent<ui::Text>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.color = colour;
    label.alignment = alignment;
    return label;
}

ui::Button& Button(Object& o, std::string caption, ui::Colour fill, ui::Colour ink) {
    Filled(o, fill);
    auto& button = o.AddComponent<ui::Button>();
    // The caption is a child that fills the button except for 4 units at the left and right. The
    // image and the button component sit on the object itself.
    Object& text = Box(o, "Caption", {0, 0}, {1, 1}, {4, 0}, {-4, 0});
    Label(text, std::move(caption), 20, ink, ui::TextAnchor::MiddleCenter).bold = true;
    return button;
}

// Counts a rewarded ad down on the engine's clock, then shows that the reward is earned.
class RewardCountdown : public engine::Behaviour<RewardCountdown> {
  public:
    engine::Ref<ui::Text> label;
    engine::Ref<Object> ready;
    double seconds = 15;

    void Start() override { StartCoroutine(Count()); }
    void Remap(const engine::RefMap& map) override {
        map(label);
        map(ready);
    }

  private:
    engine::Routine Count() {
        // Rounds up so that a fractional time still shows whole seconds. With 2.5 the texts are 3,
        // 2 and 1, the first wait is 2.5 - 2 = 0.5 and the other two are 1 each, which adds up to
        // 2.5. Zero or less skips the loop and shows the reward text at once.
        for (int left = static_cast<int>(std::ceil(seconds)); left > 0; --left) {
            // The reference is looked up again after each wait, and a null result skips the text
            // but not the countdown.
            if (auto* l = label.get()) l->SetText("Reward in " + std::to_string(left) + " s");
            co_await engine::WaitForSeconds{
                left == static_cast<int>(std::ceil(seconds)) ? seconds - (left - 1) : 1.0};
        }
        if (auto* l = label.get()) l->SetText("");
        if (auto* r = ready.get()) r->SetActive(true);
    }
};

std::string Heading(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial test ad";
        case AdFormat::Rewarded:
            return "Rewarded test ad";
        case AdFormat::AppOpen:
            return "App open test ad";
    }
    // Reached only by a value outside the three cases; it also gives every path a return.
    return "Test ad";
}

}  // namespace

Object& BuildConsentWindow(Object& parent, AdsSdk& sdk) {
    // Clear over the screen, so that nothing under the form takes a touch.
    Object& form = Filled(Box(parent, "ConsentForm", {0, 0}, {1, 1}, {0, 0}, {0, 0}), kClear);
    // Anchored to the bottom edge at full width and 460 tall. The last button ends 358 + 64 = 422
    // below the card's top, so a taller text or another button needs a taller card.
    Object& card = Filled(Box(form, "ConsentCard", {0, 0}, {1, 0}, {0, 0}, {0, 460}), kCard);
    Label(TopBand(card, "ConsentTitle", 32, 44, 40), "Your privacy", 28, kInk).bold = true;
    Label(TopBand(card, "ConsentText", 92, 170, 40),
          "This app and its advertising partners ask for your consent to use your personal data, "
          "such as device identifiers, to show you personalised ads and to measure them.",
          20, kInk, ui::TextAnchor::UpperLeft);
    auto& agree =
        Button(TopBand(card, "ConsentAgreeButton", 278, 64, 40), "Consent", kAccent, kOnAccent);
    agree.onClick.AddPersistent([&sdk] { sdk.AnswerConsentForm(true); });
    auto& refuse =
        Button(TopBand(card, "ConsentRefuseButton", 358, 64, 40), "Do not consent", kPaper, kInk);
    refuse.onClick.AddPersistent([&sdk] { sdk.AnswerConsentForm(false); });
    return form;
}

Object& BuildAdWindow(Object& parent, AdsSdk& sdk, const FullScreenAd& ad, double rewardedSeconds) {
    Object& window =
        Filled(Box(parent, "FullScreenAdWindow", {0, 0}, {1, 1}, {0, 0}, {0, 0}), kAdBackground);
    Label(Box(window, "AdBadge", {0, 1}, {0, 1}, {32, -72}, {112, -32}), "Ad", 16, kOnAccent).bold =
        true;
    // The heading fills the 64 units above the window's middle line and the ad unit ID the band
    // from 8 to 48 below it, so the two cannot overlap.
    Label(Box(window, "AdHeading", {0, 0.5f}, {1, 0.5f}, {40, 0}, {-40, 64}), Heading(ad.format()),
          40, kOnAccent, ui::TextAnchor::MiddleCenter)
        .bold = true;
    Label(Box(window, "AdUnit", {0, 0.5f}, {1, 0.5f}, {40, -48}, {-40, -8}), ad.adUnitId(), 16,
          kMuted, ui::TextAnchor::MiddleCenter);
    // Both anchors are the top right corner, so the offsets give a button 140 wide and 64 tall, 32
    // in from the top and the right.
    auto& close = Button(Box(window, "AdCloseButton", {1, 1}, {1, 1}, {-172, -96}, {-32, -32}),
                         "Close", kPaper, kInk);
    // Works from the start, also while a rewarded ad is still counting down.
    close.onClick.AddPersistent([&sdk] { sdk.CloseAd(); });
    if (ad.format() == AdFormat::Rewarded) {
        // The countdown and the reward text share one rectangle. This works because
        // RewardCountdown empties the first before it activates the second.
        Object& left = Box(window, "AdCountdown", {0, 0}, {1, 0}, {40, 96}, {-40, 160});
        Object& ready = Box(window, "AdRewardReady", {0, 0}, {1, 0}, {40, 96}, {-40, 160});
        const Reward reward = sdk.script().reward;
        Label(ready, "Reward earned: " + text::GeneralNumber(reward.Amount) + " " + reward.Type, 24,
              kOnAccent, ui::TextAnchor::MiddleCenter);
        ready.SetActive(false);
        auto& countdown = window.AddComponent<RewardCountdown>();
        countdown.label =
            engine::Ref<ui::Text>(&Label(left, "", 24, kOnAccent, ui::TextAnchor::MiddleCenter));
        countdown.ready = &ready;
        // Affects the display only: the countdown makes no call to the SDK when it ends.
        countdown.seconds = rewardedSeconds;
    }
    return window;
}

}  // namespace zarvo::ads
