#pragma once
// A 4x4 float matrix, stored column by column, for placing things in space:
// translation-rotation-scale, its inverse, and moving points and directions through it.

#include <array>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/math/vector4.hpp"

namespace engine {

struct Matrix4x4 {
    // Element (row, column) lives at m[column * 4 + row].
    std::array<float, 16> m{};

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Scales first, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    // A singular matrix has no inverse; the answer is then the zero matrix.
    Matrix4x4 Inverse() const;

    // Full projective transform of a point, dividing by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform of a point (the bottom row is taken to be 0 0 0 1).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Rotates and scales a direction; translation does not apply.
    Vector3 MultiplyVector(Vector3 vector) const;

    constexpr float operator()(int row, int column) const { return m[Index(row, column)]; }
    constexpr float& operator()(int row, int column) { return m[Index(row, column)]; }
    constexpr Vector4 GetColumn(int column) const {
        return {m[Index(0, column)], m[Index(1, column)], m[Index(2, column)], m[Index(3, column)]};
    }
    constexpr void SetColumn(int column, Vector4 v) {
        m[Index(0, column)] = v.x;
        m[Index(1, column)] = v.y;
        m[Index(2, column)] = v.z;
        m[Index(3, column)] = v.w;
    }
    constexpr Vector3 GetPosition() const {
        return {m[Index(0, 3)], m[Index(1, 3)], m[Index(2, 3)]};
    }

    // Column by column with the vectors' approximate equality.
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int column = 0; column < 4; ++column) {
            if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
        }
        return true;
    }

private:
    static constexpr std::size_t Index(int row, int column) {
        return static_cast<std::size_t>(column * 4 + row);
    }
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                                0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

// (a * b) applies b first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);

}  // namespace engine
