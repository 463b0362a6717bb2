// A value picked between a minimum and a maximum.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace zarvo::ui {

class Slider : public engine::Behaviour<Slider, Selectable> {
  public:
    engine::Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamps into [min, max], rounds to the nearest whole number (halves to even) when asked
    // to, and runs onValueChanged once, at once, when the stored value changes. NaN is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    // Where the value sits between min and max, 0..1 (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    // Changing the range or the rounding applies them to the current value, which runs
    // onValueChanged once if that moves it.
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);

    // The parts that show the value: the fill grows from the left, the handle sits at the value.
    engine::Ref<RectTransform> fillRect;
    engine::Ref<RectTransform> handleRect;
    void OnEnable() override { UpdateVisuals(); }

    void Remap(const engine::RefMap& map) override {
        onValueChanged.Remap(map);
        map(fillRect);
        map(handleRect);
    }

  private:
    float Fit(float value) const;
    void Store(float value, bool notify);
    void UpdateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace zarvo::ui
