#include "platform/ui/LayoutParts.h"

#include "platform/engine/Object.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace zarvo::ui {
namespace {

template <class T>
void Take(T*& slot, Widget* w) {
    if (!slot)
        if (auto* t = dynamic_cast<T*>(w)) slot = t;
}

}  // namespace

LayoutParts PartsOf(const engine::Object& object) {
    LayoutParts p;
    for (auto& c : object.components()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        if (!w) continue;
        Take(p.rect, w);
        if (!w->enabled) continue;
        Take(p.group, w);
        Take(p.text, w);
        Take(p.sizeFitter, w);
        Take(p.aspectFitter, w);
        Take(p.scroll, w);
    }
    if (!p.rect) {
        p.group = nullptr;
        p.sizeFitter = nullptr;
        p.aspectFitter = nullptr;
    }
    return p;
}

}  // namespace zarvo::ui
