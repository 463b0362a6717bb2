#include "platform/ui/Slider.h"

#include <cmath>

namespace zarvo::ui {

float Slider::Fit(float value) const {
    // The engine's clamp, which keeps working when min > max.
    float v = value < min_ ? min_ : (value > max_ ? max_ : value);
    if (wholeNumbers_) v = std::nearbyint(v);
    return v;
}

void Slider::Store(float value, bool notify) {
    // NaN passes both comparisons in Fit and equals nothing, so without this it would be stored
    // and notified on every call.
    if (std::isnan(value)) return;
    const float v = Fit(value);
    if (v == value_) return;
    value_ = v;
    MarkChanged();
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (auto* fill = fillRect.get()) fill->anchorMax = Vec2{t, fill->anchorMax->y};
    if (auto* handle = handleRect.get()) {
        handle->anchorMin = Vec2{t, handle->anchorMin->y};
        handle->anchorMax = Vec2{t, handle->anchorMax->y};
    }
}

void Slider::SetValue(float value) {
    Store(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Store(value, false);
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0;
    const float t = (value_ - min_) / (max_ - min_);
    return t < 0 ? 0.f : (t > 1 ? 1.f : t);
}

void Slider::SetNormalizedValue(float fraction) {
    const float t = fraction < 0 ? 0.f : (fraction > 1 ? 1.f : fraction);
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::SetMinValue(float min) {
    if (min == min_ || std::isnan(min)) return;
    min_ = min;
    MarkChanged();
    Store(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    if (max == max_ || std::isnan(max)) return;
    max_ = max;
    MarkChanged();
    Store(value_, true);
    // Store returns early when the value still fits, yet its fraction has moved: 5 in 0..10 sits
    // at 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    MarkChanged();
    // The range is unchanged here, so a value that stays put needs no new visuals.
    Store(value_, true);
}

}  // namespace zarvo::ui
