#include "platform/ui/LayoutParts.h"

#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetKinds.h"

namespace zarvo::ui {

LayoutParts PartsOf(const engine::Object& object) {
    LayoutParts p;
    for (auto& owned : object.components()) {
        engine::Component* c = owned.get();
        const std::uint32_t kinds = KindsOf(*c);
        if (!kinds) continue;
        if ((kinds & kRectTransform) && !p.rect) p.rect = static_cast<RectTransform*>(c);
        if (!c->enabled) continue;
        if ((kinds & kLayoutGroup) && !p.group)
            p.group = static_cast<HorizontalOrVerticalLayoutGroup*>(c);
        if ((kinds & kText) && !p.text) p.text = static_cast<Text*>(c);
        if ((kinds & kContentSizeFitter) && !p.sizeFitter)
            p.sizeFitter = static_cast<ContentSizeFitter*>(c);
        if ((kinds & kAspectRatioFitter) && !p.aspectFitter)
            p.aspectFitter = static_cast<AspectRatioFitter*>(c);
        if ((kinds & kScrollRect) && !p.scroll) p.scroll = static_cast<ScrollRect*>(c);
    }
    if (!p.rect) {
        p.group = nullptr;
        p.sizeFitter = nullptr;
        p.aspectFitter = nullptr;
    }
    return p;
}

}  // namespace zarvo::ui
