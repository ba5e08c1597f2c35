/*
 * Does whole-number vector arithmetic for grid work, with Vector3 as its partner for real
 * positions. Going to float happens implicitly, while coming back takes a named rounding function,
 * so the caller has to choose how fractions are lost. Arithmetic between grid coordinates stays in
 * int, with int's overflow limits, and moves to float for lengths and distances.
 */
#pragma once
// A 3D grid coordinate: voxel cells, spawn grid indices. Exact integer equality.

#include <cmath>

#include "engine/math/mathf.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int xValue, int yValue, int zValue = 0)
        : x(xValue), y(yValue), z(zValue) {}
    // Widening to float loses nothing the game cares about, so it is implicit.
    constexpr operator Vector3() const {
        // A float holds integers exactly up to 16777216 (2 to the 24th); beyond that, neighbouring
        // coordinates can merge into one value.
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static const Vector3Int zero;
    static const Vector3Int one;
    static const Vector3Int up;
    static const Vector3Int down;
    static const Vector3Int left;
    static const Vector3Int right;
    static const Vector3Int forward;
    static const Vector3Int back;

    // The choice for finding the cell a point lies in, since it goes down on both sides of zero:
    // -0.5 belongs to cell -1, not 0.
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }

    // Summed in int, so it has to fit one: components up to 26754 either way are fine together,
    // while larger ones can overflow, which is undefined for signed integers.
    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    // The square is summed as an int before it is widened, so the range limit of SqrMagnitude
    // applies here and in Distance too.
    float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }
    static float Distance(Vector3Int a, Vector3Int b);
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    constexpr Vector3Int& operator+=(Vector3Int o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3Int& operator-=(Vector3Int o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3Int& operator*=(int s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Compares the three ints exactly, which makes it fit for keys and lookups. Against a Vector3
    // this overload doesn't apply: the grid coordinate converts and the approximate comparison is
    // used.
    constexpr bool operator==(const Vector3Int&) const = default;
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3Int operator-(Vector3Int a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3Int operator*(Vector3Int a, int s) {
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3Int operator*(int s, Vector3Int a) {
    return {a.x * s, a.y * s, a.z * s};
}
// Multiplies component by component, the same result as Scale; it is not a dot product.
constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// A float factor would silently truncate to int; convert to Vector3 first.
Vector3Int operator*(Vector3Int, float) = delete;
// A float argument matches these deleted overloads exactly, so overload resolution lands on them
// and the call fails to compile instead of converting an operand.
Vector3Int operator*(float, Vector3Int) = delete;
Vector3Int operator/(Vector3Int, float) = delete;
// Integer division, truncating toward zero.
constexpr Vector3Int operator/(Vector3Int a, int s) {
    // Truncation makes cells around zero twice as wide: -7 / 2 is -3, while flooring -3.5 gives
    // -4. Round through Vector3 and FloorToInt when negative coordinates must group evenly. s must
    // not be 0, as integer division by zero is undefined.
    return {a.x / s, a.y / s, a.z / s};
}

// The difference is taken in int first, so far-apart points need a difference that still fits
// SqrMagnitude.
inline float Vector3Int::Distance(Vector3Int a, Vector3Int b) {
    return (a - b).Magnitude();
}

}  // namespace engine
