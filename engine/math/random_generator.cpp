#include "engine/math/random_generator.hpp"

#include <cmath>

#include "engine/math/mathf.hpp"

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    // splitmix64 spreads any seed, 0 included, over the whole state.
    uint64_t mixer = seed;
    const uint64_t a = SplitMix64(mixer);
    const uint64_t b = SplitMix64(mixer);
    state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
              static_cast<uint32_t>(b >> 32)};
    // xoshiro would only ever produce zeros from an all-zero state.
    if (a == 0 && b == 0) state_[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    const uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

double RandomGenerator::NextDouble() {
    const uint64_t high = NextUInt() >> 5;  // 27 bits
    const uint64_t low = NextUInt() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

float RandomGenerator::Value() {
    // 24 bits over 2^24 - 1 steps: exact in float, and both 0 and 1 come up.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
    const float t = Value();
    // This form lands exactly on min at 0 and on max at 1; the clamp absorbs rounding.
    const float value = min * (1.0f - t) + max * t;
    return Mathf::Clamp(value, Mathf::Min(min, max), Mathf::Max(min, max));
}

int RandomGenerator::Range(int min, int max) {
    if (min >= max) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-and-reject: the high word of x * span is uniform once the
    // few low words that would bias it are drawn again.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

// Each draw sits in a statement of its own: the order of evaluation of function
// arguments is unspecified, and a seed must give the same point everywhere.

Vector2 RandomGenerator::InsideUnitCircle() {
    const float radius = std::sqrt(Value());
    const float angle = Value() * 2.0f * Mathf::PI;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 RandomGenerator::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * 2.0f * Mathf::PI;
    const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 RandomGenerator::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Quaternion RandomGenerator::RotationUniform() {
    // Shoemake's method: three uniforms give a rotation uniform over the sphere of rotations.
    const float u1 = Value();
    const float u2 = Value() * 2.0f * Mathf::PI;
    const float u3 = Value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}
        .Normalized();
}

Color RandomGenerator::ColorHSV() {
    const float hue = Value();
    const float saturation = Value();
    const float value = Value();
    return Color::HSVToRGB(hue, saturation, value);
}

}  // namespace engine
