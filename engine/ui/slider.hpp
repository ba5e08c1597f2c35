#pragma once
// A value between a minimum and a maximum, optionally whole numbers only.
// Every way of setting it clamps (and rounds); onValueChanged reports each
// change made with notification, including one caused by moving the limits.

#include "engine/event/event.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Slider : public Selectable {
public:
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    // Notifies only when the stored value changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
