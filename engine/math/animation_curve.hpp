#pragma once
// A float curve over time made of keyframes joined by cubic Hermite segments:
// authored size distributions, fades and easing shapes. Outside its first and
// last key it holds their values; an empty curve is 0 everywhere.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit of time) arriving at and leaving the key. An infinite
    // slope makes the segment a step that holds the earlier key's value.
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of keys sharing a time only the first is kept, and keys
    // with a non-finite time are dropped with a logged error.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat at both ends, so the value eases out of the start and into the end.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    float Evaluate(float time) const;

    // Index of the new key, or -1 when a key already sits at that time or the
    // time is not a finite number (which is also logged).
    int AddKey(Keyframe key);
    // The key gets flat tangents.
    int AddKey(float time, float value) { return AddKey(Keyframe{.time = time, .value = value}); }

    const std::vector<Keyframe>& Keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
