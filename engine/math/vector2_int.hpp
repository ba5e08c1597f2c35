/*
 * Does 2D arithmetic in whole numbers, leaving them only for lengths and for the implicit
 * conversion to Vector2. Because of that conversion, the integer operators must exist in their own
 * right: without them the same expressions would silently resolve to the Vector2 versions and
 * yield floats.
 */
#pragma once
// A 2D grid coordinate: tiles, slots, pixel sizes. Exact integer equality.

#include <cmath>

#include "engine/math/mathf.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int xValue, int yValue) : x(xValue), y(yValue) {}
    // Widening to float loses nothing the game cares about, so it is implicit.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;

    // Each component is converted separately by Mathf, whose rounding and range rules apply
    // unchanged to all three conversions.
    static Vector2Int FloorToInt(Vector2 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
    }
    static Vector2Int RoundToInt(Vector2 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    }
    static Vector2Int CeilToInt(Vector2 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
    }

    // The sum must fit in an int, since signed overflow is undefined. With 32-bit ints, components
    // up to 32767 in size are fine, reaching 2147352578 at most, while 46341 squared alone is
    // already too large.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }
    static float Distance(Vector2Int a, Vector2Int b);
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }

    constexpr Vector2Int& operator+=(Vector2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(Vector2Int o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2Int& operator*=(int s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Being an exact match, this is preferred over converting both sides to Vector2 and comparing
    // with a tolerance.
    constexpr bool operator==(const Vector2Int&) const = default;
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2Int operator-(Vector2Int a) {
    return {-a.x, -a.y};
}
constexpr Vector2Int operator*(Vector2Int a, int s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2Int operator*(int s, Vector2Int a) {
    return {a.x * s, a.y * s};
}
// Component-wise, like Scale: (2, 3) * (4, 5) is (8, 15).
constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) {
    return {a.x * b.x, a.y * b.y};
}
// A float factor would silently truncate to int; convert to Vector2 first.
Vector2Int operator*(Vector2Int, float) = delete;
Vector2Int operator*(float, Vector2Int) = delete;
Vector2Int operator/(Vector2Int, float) = delete;
// Integer division, truncating toward zero.
constexpr Vector2Int operator/(Vector2Int a, int s) {
    // (-3, 3) / 2 gives (-1, 1), whereas flooring would give -2 for x, so cells on either side of
    // zero do not divide alike. s must not be 0.
    return {a.x / s, a.y / s};
}

// The subtraction and squares are done in int before the root: (1, 1) to (4, 5) gives (-3, -4),
// then 25, then 5. The limit on SqrMagnitude therefore applies to the difference.
inline float Vector2Int::Distance(Vector2Int a, Vector2Int b) {
    return (a - b).Magnitude();
}

}  // namespace engine
