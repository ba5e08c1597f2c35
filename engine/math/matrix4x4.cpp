/*
 * Builds, inverts and applies transforms, treating vectors as columns on the right of the matrix.
 * Composition, inversion and matrix products convert to glm through glm_bridge and back, while
 * points and directions are multiplied by hand from the stored elements. The point and direction
 * functions differ in how much of the matrix they use: all four rows, the top three, or the top
 * three without translation.
 */
#include "engine/math/matrix4x4.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/glm_bridge.hpp"

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat4 translated = glm::translate(glm::mat4(1.0f), glm_bridge::ToGlm(position));
    // mat4_cast expects a unit quaternion; another length would leak scale or skew into the
    // rotation.
    const glm::mat4 rotated = glm::mat4_cast(glm_bridge::ToGlm(rotation.Normalized()));
    const glm::mat4 scaled = glm::scale(glm::mat4(1.0f), glm_bridge::ToGlm(scale));
    return glm_bridge::FromGlm(translated * rotated * scaled);
}

Matrix4x4 Matrix4x4::Inverse() const {
    const glm::mat4 g = glm_bridge::ToGlm(*this);
    const float determinant = glm::determinant(g);
    // glm divides by the determinant unchecked; a zero-scale object must not make NaNs.
    if (determinant == 0.0f || !std::isfinite(determinant)) return zero;
    return glm_bridge::FromGlm(glm::inverse(g));
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 p = *this * Vector4(point, 1.0f);
    // A matrix from TRS gives w = 1, so the divide changes nothing there; it serves matrices with
    // a perspective bottom row.
    const float inverseW = 1.0f / p.w;
    return {p.x * inverseW, p.y * inverseW, p.z * inverseW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * point.x + a(0, 1) * point.y + a(0, 2) * point.z + a(0, 3),
            a(1, 0) * point.x + a(1, 1) * point.y + a(1, 2) * point.z + a(1, 3),
            a(2, 0) * point.x + a(2, 1) * point.y + a(2, 2) * point.z + a(2, 3)};
}

// With no rotation, scale 2 and position (5, 0, 0), the vector (1, 0, 0) gives x = 2, where
// MultiplyPoint3x4 adds column 3 and gives 7.
Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * vector.x + a(0, 1) * vector.y + a(0, 2) * vector.z,
            a(1, 0) * vector.x + a(1, 1) * vector.y + a(1, 2) * vector.z,
            a(2, 0) * vector.x + a(2, 1) * vector.y + a(2, 2) * vector.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    return glm_bridge::FromGlm(glm_bridge::ToGlm(a) * glm_bridge::ToGlm(b));
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

}  // namespace engine
