/*
 * Stores keyframes in order of time and reads a value from them at a given time. Keys enter
 * through SetKeys, which the constructor and the factory functions also use, or one at a time
 * through AddKey; both keep keys_ sorted with finite, distinct times. Evaluate depends on that
 * order to binary-search for the two keys around the time, and EvaluateSegment depends on distinct
 * times because it divides by the span between them.
 */
#include "engine/math/animation_curve.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/log/log.hpp"

namespace engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float EvaluateSegment(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    // This must return before the blend: at s = 0 the weight h10 is 0, and 0 times an infinite
    // tangent would be NaN.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite basis; tangents are per unit of time, so they scale with the span.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value +
           h11 * span * to.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // Equal times would make the slope below a division by zero, so the curve becomes one key and
    // valueEnd goes unused.
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe{.time = timeStart, .value = valueStart}});
    }
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe{.time = timeStart, .value = valueStart}});
    }
    // Both tangents stay 0, so only the values are blended. From 0 at time 0 to 10 at time 2, time
    // 0.5 gives s = 0.25, h01 = 0.15625 and a result of 1.5625, where a straight line gives 2.5.
    return AnimationCurve({Keyframe{.time = timeStart, .value = valueStart},
                           Keyframe{.time = timeEnd, .value = valueEnd}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written as !(a > b) so that a NaN time lands here too, never past the end.
    if (!(time > keys_.front().time)) return keys_.front().value;
    // Past this line time lies strictly between the first and last keys, so the search result is
    // neither begin() nor end() and both keys of the segment exist.
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after time; the one before it starts the segment.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    return EvaluateSegment(*std::prev(next), *next, time);
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time)) {
        Log::Error("AnimationCurve: a key's time must be a finite number; the key was ignored");
        return -1;
    }
    // The first key not earlier than the new one marks the insert position, and it is also the
    // only place where a key with the same time can sit.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time) return -1;
    return static_cast<int>(std::distance(keys_.begin(), keys_.insert(at, key)));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    const auto badTime = [](const Keyframe& k) { return !std::isfinite(k.time); };
    // Must come before the sort: a NaN time compares false with everything, which breaks the
    // ordering std::stable_sort requires.
    if (std::erase_if(keys, badTime) > 0) {
        Log::Error("AnimationCurve: keys whose time is not a finite number were ignored");
    }
    // std::unique only sees neighbours, so sorting comes first, and stability keeps the caller's
    // order among equal times. Times 2, 1, 2 leave 1 and the earlier of the two 2s.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    const auto sameTime = [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; };
    keys.erase(std::unique(keys.begin(), keys.end(), sameTime), keys.end());
    keys_ = std::move(keys);
}

}  // namespace engine
