/*
 * Provides a colour value type with interpolation, channelwise arithmetic and named constants, and
 * declares the HSV conversions. The operators treat alpha like the other channels and clamp
 * nothing, so results can leave 0..1 and a caller that needs that range has to clamp. Equality is
 * built on operator-, so it compares the size of a difference instead of exact floats.
 */
#pragma once
// A linear RGBA colour in floats, 0..1 per channel for ordinary colours (brighter
// values are allowed). Equality is approximate, like the vectors.

#include "engine/math/mathf.hpp"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Gives transparent black, the same as clear, whereas the constructor below makes a colour
    // opaque when alpha is left out.
    constexpr Color() = default;
    constexpr Color(float rValue, float gValue, float bValue, float aValue = 1.0f)
        : r(rValue), g(gValue), b(bValue), a(aValue) {}

    // Only declared here, because Color is still an incomplete type inside its own body; the
    // constexpr definitions follow the class.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    // The warm yellow the game's art uses, not pure (1, 1, 0).
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    static constexpr Color Lerp(Color from, Color to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }
    // t is used as given, so values outside 0..1 extrapolate: from 0.2 to 0.5 with t = 2 gives
    // 0.8.
    static constexpr Color LerpUnclamped(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    // Hue, saturation and value each in [0, 1]; alpha is ignored.
    static void RGBToHSV(Color rgb, float& hue, float& saturation, float& value);
    // Hue wraps; the result is opaque.
    static Color HSVToRGB(float hue, float saturation, float value);

    // Alpha is summed too, so adding two opaque colours leaves an alpha of 2.
    constexpr Color& operator+=(Color o) {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    constexpr Color& operator-=(Color o) {
        r -= o.r;
        g -= o.g;
        b -= o.b;
        a -= o.a;
        return *this;
    }
    constexpr Color& operator*=(float s) {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel by channel, as tinting does.
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
// Alpha is divided as well, and s must not be 0 if the channels are to stay finite.
constexpr Color operator/(Color c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
constexpr bool operator==(Color x, Color y) {
    const Color d = x - y;
    // The limit is on the squared distance, so colours less than about 0.00001 apart are equal.
    // One channel off by 0.000005 gives 2.5e-11 and passes; off by 0.00002 gives 4e-10 and fails.
    // A NaN channel makes a colour unequal even to itself. Equality is not transitive, so it does
    // not suit hashing.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}

}  // namespace engine
