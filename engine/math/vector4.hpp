/*
 * Carries four floats through the same value-style arithmetic as Vector3, with w treated as one
 * more ordinary component. Length, dot product, interpolation and comparison count w like the
 * rest, so code that uses w as a homogeneous coordinate has to deal with it before asking for a
 * spatial length. Conversions to and from the smaller vectors are explicit, because they drop or
 * fill in components.
 */
#pragma once
// A four-component float vector: homogeneous points for Matrix4x4, packed
// shader-style parameters. Equality is approximate, like the other vectors.

#include <cmath>

#include "engine/math/mathf.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue = 0.0f, float wValue = 0.0f)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    // w defaults to 0, which in homogeneous use marks a direction that translation leaves alone.
    // Pass 1 for a point.
    constexpr explicit Vector4(Vector3 v, float wValue = 0.0f)
        : x(v.x), y(v.y), z(v.z), w(wValue) {}
    constexpr explicit Vector4(Vector2 v, float zValue = 0.0f, float wValue = 0.0f)
        : x(v.x), y(v.y), z(zValue), w(wValue) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). A caller with
    // a projected point divides first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    // Declared here and defined below the class, since a constexpr member of the type itself needs
    // the complete type.
    static const Vector4 zero;
    static const Vector4 one;

    // w counts towards the length, so (0, 0, 3, 4) gives 25 and a Magnitude of 5.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero when the vector is too short to have a direction.
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(Vector4 a, Vector4 b);
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    // Doesn't clamp t, so values outside 0..1 extrapolate; w is blended along with the others.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    // Multiplies matching components and keeps them apart, where Dot would sum them.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // Divides without a check for zero; Normalized is the form that guards against short vectors.
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(Vector4 a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator*(float s, Vector4 a) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator/(Vector4 a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}
// The squared limit amounts to a distance of about 1e-5 over four components, so two vectors alike
// in x, y and z still differ when w does. Not transitive, and false when a component is NaN.
constexpr bool operator==(Vector4 a, Vector4 b) {
    return (a - b).SqrMagnitude() < 9.99999944e-11f;
}

inline Vector4 Vector4::Normalized() const {
    const float magnitude = Magnitude();
    // The cut-off also keeps a zero vector from being divided by zero, which would fill the result
    // with NaN.
    return magnitude > 1e-5f ? *this / magnitude : zero;
}

inline float Vector4::Distance(Vector4 a, Vector4 b) {
    return (a - b).Magnitude();
}

// Clamping t keeps the result between a and b; use LerpUnclamped to go beyond them.
inline Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Distance is measured in four dimensions, so a change in w uses up part of the step. From (0, 0,
// 0, 0) to (3, 0, 0, 4) the distance is 5, and a step of 2.5 reaches (1.5, 0, 0, 2).
inline Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        // Returning the target itself, not a computed point, ends the motion without rounding
        // error and spares the zero distance a division.
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

}  // namespace engine
