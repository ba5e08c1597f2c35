/*
 * Keeps a value within two limits. Each setter ends in Set, which clamps first and then stores and
 * notifies only on a real change.
 */
#include "engine/ui/slider.hpp"

namespace engine {

float Slider::Clamped(float value) const {
    // The limits may be given in either order: 10 and 0 still clamp to 0 through 10.
    const float low = Mathf::Min(minValue_, maxValue_);
    const float high = Mathf::Max(minValue_, maxValue_);
    const float clamped = Mathf::Clamp(value, low, high);
    return wholeNumbers_ ? Mathf::Round(clamped) : clamped;
}

void Slider::Set(float value, bool notify) {
    const float next = Clamped(value);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    // Setting the same value again applies the new limit: 0.8 under a maximum of 0.5 becomes 0.5
    // and is reported.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, fraction));
}

}  // namespace engine
