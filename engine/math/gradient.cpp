/*
 * Evaluates a colour ramp whose colour and alpha come from two independent key lists. SetKeys
 * checks both lists, then stores clamped, sorted copies made by Sorted. Evaluate calls Sample once
 * per list, and Sample's binary searches rely on that sorting.
 */
#include "engine/math/gradient.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/log/log.hpp"
#include "engine/math/mathf.hpp"

namespace engine {
namespace {

// Finds the keys around t and blends their values; Key is either key type and
// Value reads the blended quantity from it.
template <typename Key, typename Value>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value value) {
    // The list must not be empty; Evaluate checks that first. A NaN t passes through Clamp01
    // unchanged and ends here, because the comparison is negated.
    if (!(t > keys.front().time)) return value(keys.front());
    if (t >= keys.back().time) return value(keys.back());
    if (mode == GradientMode::Fixed) {
        // Finds the first key at or after t: with keys at 0, 0.5 and 1, both t = 0.3 and t = 0.5
        // give the key at 0.5.
        const auto holding = std::lower_bound(
            keys.begin(), keys.end(), t, [](const Key& k, float time) { return k.time < time; });
        return value(*holding);
    }
    // Keys may share a time, which makes a hard edge: just below that time the blend runs towards
    // the first of them, and at that time it starts from the last.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float time, const Key& k) { return time < k.time; });
    const Key& after = *next;
    const Key& before = *std::prev(next);
    const float span = after.time - before.time;
    const float blend = span > 0.0f ? (t - before.time) / span : 1.0f;
    return value(before) + (value(after) - value(before)) * blend;
}

// Times are clamped into [0, 1]; a NaN time, which no valid content has, is reported
// and taken as 0 so that sorting stays well defined.
template <typename Key>
std::vector<Key> Sorted(std::span<const Key> keys) {
    std::vector<Key> sorted(keys.begin(), keys.end());
    for (Key& key : sorted) {
        // Clamp01 lets NaN through, so this test cannot be left to the clamp below.
        if (std::isnan(key.time)) {
            Log::Error("Gradient: a key's time is not a number; it was taken as 0");
            key.time = 0.0f;
        }
        key.time = Mathf::Clamp01(key.time);
    }
    // Stability keeps the caller's order among keys with equal times, which decides the two sides
    // of a hard edge.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return sorted;
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white, 0.0f}, {Color::white, 1.0f}},
      alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color result = Color::white;
    if (!colorKeys_.empty()) {
        result = Sample(colorKeys_, t, mode_, [](const GradientColorKey& k) {
            // The 0 is a placeholder; alpha is filled in from its own keys below.
            return Color{k.color.r, k.color.g, k.color.b, 0.0f};
        });
    }
    result.a = alphaKeys_.empty() ? 1.0f
                                  : Sample(alphaKeys_, t, mode_,
                                           [](const GradientAlphaKey& k) { return k.alpha; });
    return result;
}

bool Gradient::SetKeys(std::span<const GradientColorKey> colorKeys,
                       std::span<const GradientAlphaKey> alphaKeys) {
    // Both sizes are checked before either list is assigned, so a refusal cannot leave one new
    // list beside an old one.
    if (colorKeys.size() > kMaxKeys || alphaKeys.size() > kMaxKeys) {
        Log::Error("Gradient: at most " + std::to_string(kMaxKeys) + " colour keys and " +
                   std::to_string(kMaxKeys) + " alpha keys are allowed (got " +
                   std::to_string(colorKeys.size()) + " and " + std::to_string(alphaKeys.size()) +
                   "); the keys were not changed");
        return false;
    }
    colorKeys_ = Sorted(colorKeys);
    alphaKeys_ = Sorted(alphaKeys);
    return true;
}

}  // namespace engine
