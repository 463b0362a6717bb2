#include "platform/ui/LayoutSizes.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/ui/AnchoredBox.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GroupArrange.h"
#include "platform/ui/LayoutParts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"

namespace zarvo::ui {
namespace {

AxisSizes TextSizes(const Text& text, int axis, float width) {
    if (axis == 0) return {0, text.wrap ? 0.f : MeasureText(text, -1).x, 0};
    // The floor at 0 keeps a negative width from passing for the -1 used when the label does not
    // wrap.
    return {0, MeasureText(text, text.wrap ? std::max(width, 0.f) : -1).y, 0};
}

AxisSizes PlainSizes(const RectTransform* rt, int axis) {
    if (!rt) return {};
    // With spanning anchors the size comes from the parent, so none is asked for. Otherwise a
    // negative sizeDelta counts as 0.
    if (Along(rt->anchorMin, axis) != Along(rt->anchorMax, axis)) return {0, 0, 1};
    return {0, std::max(0.f, Along(rt->sizeDelta(), axis)), 0};
}

float FittedSize(const engine::Object& object, const LayoutParts& parts, int axis, float width,
                 ContentSizeFitter::FitMode mode) {
    // A label that sizes its own width has nothing to wrap against: it takes its one-line width.
    if (axis == 0 && parts.text && !parts.group)
        return mode == ContentSizeFitter::FitMode::MinSize ? 0.f : MeasureText(*parts.text, -1).x;
    const AxisSizes s = ElementSizes(object, parts, axis, width);
    return mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred;
}

Rect FitAspect(const AspectRatioFitter& fitter, const RectTransform& rt, Rect box, Vec2 parent) {
    using Mode = AspectRatioFitter::AspectMode;
    const float ratio = fitter.aspectRatio();
    // Written as a negation so that NaN is caught too; such a ratio leaves the box as it was.
    if (!(ratio > 0) || !std::isfinite(ratio)) return box;
    const Vec2 pivot = rt.pivot;
    switch (fitter.aspectMode.get()) {
        case Mode::None:
            return box;
        case Mode::WidthControlsHeight:
            return ResizedAroundPivot(box, pivot, 1, box.width / ratio);
        case Mode::HeightControlsWidth:
            return ResizedAroundPivot(box, pivot, 0, box.height * ratio);
        case Mode::FitInParent:
        case Mode::EnvelopeParent: {
            const bool fit = fitter.aspectMode == Mode::FitInParent;
            // Either the parent's width sets the height or its height sets the width.
            const bool byWidth = (parent.y * ratio < parent.x) != fit;
            const float w = byWidth ? parent.x : parent.y * ratio;
            const float h = byWidth ? parent.x / ratio : parent.y;
            // The anchored position is dropped: the pivot alone shares out the spare room. With a
            // centred pivot the 100 x 100 box lands at (50, 0) and the 200 x 200 one at (0, -50).
            // The pivot's y counts from the bottom, hence 1 - pivot.y.
            return {(parent.x - w) * pivot.x, (parent.y - h) * (1 - pivot.y), w, h};
        }
    }
    return box;
}

}  // namespace

AxisSizes ElementSizes(const engine::Object& object, const LayoutParts& parts, int axis,
                       float width) {
    if (parts.group) return GroupSizes(*parts.group, object, axis, width);
    if (parts.text) return TextSizes(*parts.text, axis, width);
    return PlainSizes(parts.rect, axis);
}

Rect FreeBox(const engine::Object& object, const LayoutParts& parts, Vec2 parent) {
    const RectTransform& rt = *parts.rect;
    Rect box = AnchoredBox(rt, parent);
    if (const auto* fitter = parts.sizeFitter) {
        using Mode = ContentSizeFitter::FitMode;
        if (fitter->horizontalFit != Mode::Unconstrained)
            box = ResizedAroundPivot(
                box, rt.pivot, 0, FittedSize(object, parts, 0, box.width, fitter->horizontalFit));
        if (fitter->verticalFit != Mode::Unconstrained)
            box = ResizedAroundPivot(box, rt.pivot, 1,
                                     FittedSize(object, parts, 1, box.width, fitter->verticalFit));
    }
    if (parts.aspectFitter) box = FitAspect(*parts.aspectFitter, rt, box, parent);
    return box;
}

}  // namespace zarvo::ui
