#pragma once
// An 8-bit-per-channel RGBA colour, as textures and hex colour texts hold them.
// Converting from Color clamps to 0..1 and rounds halves to even.

#include <cstdint>

#include "engine/math/color.hpp"
#include "engine/math/mathf.hpp"

namespace engine {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t rValue, uint8_t gValue, uint8_t bValue, uint8_t aValue)
        : r(rValue), g(gValue), b(bValue), a(aValue) {}
    explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr explicit operator Color() const { return ToColor(); }

    constexpr bool operator==(const Color32&) const = default;

private:
    static uint8_t ToByte(float channel) {
        const float scaled = Mathf::Round(Mathf::Clamp01(channel) * 255.0f);
        // Written so that a NaN channel fails the test and becomes 0.
        return scaled >= 0.0f && scaled <= 255.0f ? static_cast<uint8_t>(scaled) : 0;
    }
};

}  // namespace engine
