#include "platform/ui/WidgetKinds.h"

#include <vector>

#include "platform/engine/ThreadTable.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace zarvo::ui {
namespace {

template <class T>
std::uint32_t If(const engine::Component& c, std::uint32_t kind) {
    return dynamic_cast<const T*>(&c) ? kind : 0;
}

std::uint32_t Classify(const engine::Component& c) {
    if (!dynamic_cast<const Widget*>(&c)) return 0;
    return kWidget | If<RectTransform>(c, kRectTransform) |
           If<HorizontalOrVerticalLayoutGroup>(c, kLayoutGroup) | If<Text>(c, kText) |
           If<ContentSizeFitter>(c, kContentSizeFitter) |
           If<AspectRatioFitter>(c, kAspectRatioFitter) | If<ScrollRect>(c, kScrollRect) |
           If<Image>(c, kImage) | If<RawImage>(c, kRawImage) | If<CanvasGroup>(c, kCanvasGroup) |
           If<Selectable>(c, kSelectable);
}

}  // namespace

std::uint32_t KindsOf(const engine::Component& component) {
    // Indexed by the class's number; the top bit says the entry is known.
    constexpr std::uint32_t kKnown = 1u << 31;
    auto& known = engine::ThreadTable<struct KindsTag, std::vector<std::uint32_t>>();
    const std::uint32_t number = component.typeNumber();
    if (number >= known.size()) known.resize(number + 16, 0);
    std::uint32_t& kinds = known[number];
    if (!(kinds & kKnown)) kinds = Classify(component) | kKnown;
    return kinds & ~kKnown;
}

}  // namespace zarvo::ui
