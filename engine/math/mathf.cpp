/*
 * Holds the Mathf functions that are not inline: minimum and maximum of lists, angle helpers,
 * damped smoothing and power-of-two rounding. The angle functions use DeltaAngle to turn a target
 * into the nearest equivalent offset from the current angle, then pass it to plain scalar code.
 */
#include "engine/math/mathf.hpp"

#include <algorithm>
#include <cstdint>

namespace engine {

float Mathf::Min(std::span<const float> values) {
    return values.empty() ? 0.0f : *std::min_element(values.begin(), values.end());
}

float Mathf::Max(std::span<const float> values) {
    return values.empty() ? 0.0f : *std::max_element(values.begin(), values.end());
}

int Mathf::Min(std::span<const int> values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

int Mathf::Max(std::span<const int> values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

float Mathf::DeltaAngle(float current, float target) {
    // Repeat gives the turn in one direction, and more than half a circle is shorter the other
    // way: 350 to 10 gives 20, while 10 to 350 gives 340 and then -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as given, so the result may jump by whole turns from current, as from 359 to
    // 0.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
    // The usual closed-form critically damped spring, with exp(-x) taken from
    // its Taylor-like approximation so that it stays cheap per frame.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The two tests agree when the step has passed the target: from 0 towards 10, an output of
    // 10.2 makes both true. Clearing the velocity stops it carrying into the next call.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float deltaTime, float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime,
                      deltaTime, maxSpeed);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // Subtracting 1 first keeps exact powers unchanged. The shifts then fill every bit below the
    // highest: 9 becomes 8, then 15, and the final + 1 gives 16.
    uint32_t v = static_cast<uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    // Above 2^30 the answer does not fit an int; it wraps like the bit trick always has.
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // Going through uint32_t turns a wrapped negative result back into 2^31, and 64 bits leave
    // room for the subtraction. For 5 the distances to 4 and 8 are 1 and 3, so 4 wins; for 6 they
    // tie and 8 wins.
    const int64_t next = static_cast<uint32_t>(NextPowerOfTwo(value));
    const int64_t previous = next / 2;
    return static_cast<int>(value - previous < next - value ? previous : next);
}

}  // namespace engine
