/*
 * Converts rotations between quaternions, Euler angles, angle-axis pairs and direction vectors,
 * and blends or steps between them. Results built from sums or matrices pass through Normalized,
 * which keeps rounding from drifting off unit length. The clamped blends and RotateTowards all end
 * in the unclamped ones, where the shorter arc is chosen. Input without a usable direction mostly
 * yields the identity instead of a division by zero.
 */
#include "engine/math/quaternion.hpp"

#include <cmath>

#include "engine/math/glm_bridge.hpp"
#include "engine/math/mathf.hpp"

namespace engine {
namespace {

// Below this the shortest-arc quaternion loses its axis to float noise.
constexpr float kParallelDot = 1.0f - 1e-6f;

// Wraps into [0, 360) after the float rounding, so 359.9999999 never comes back as 360.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (wrapped < 0.0) wrapped += 360.0;
    // Adding +0 turns a negative zero, such as fmod gives for -360, into plain zero.
    const float result = static_cast<float>(wrapped) + 0.0f;
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

// Each axis quaternion holds the sine and cosine of half its angle, so 90 degrees about X is
// (0.707, 0, 0, 0.707). The product's rightmost factor acts first.
Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Read from the rotation matrix R = Ry * Rx * Rz, in double so that the angles
    // near the poles keep their digits.
    double qx = x, qy = y, qz = z, qw = w;
    const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length == 0.0) return Vector3::zero;
    qx /= length;
    qy /= length;
    qz /= length;
    qw /= length;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // m10 and m11 are cos X times the sine and cosine of Z, so this root is |cos X| and X comes
    // out within -90..90 before wrapping. Euler(100, 0, 0) therefore reads back as (80, 180, 180),
    // the same rotation.
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(-m12, cosX);
    double ey = 0.0;
    double ez = 0.0;
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis, so Z takes none.
        ey = std::atan2(-m20, m00);
    }
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(ex * kToDegrees), WrapDegrees(ey * kToDegrees),
            WrapDegrees(ez * kToDegrees)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::zero) return identity;
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    // Rounding can push w just past 1, where acos would return NaN.
    const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
    const float sinHalf = std::sqrt(1.0f - cosHalf * cosHalf);
    // The axis is the vector part divided by sinHalf, which vanishes for w = 1 (0 degrees) and w =
    // -1 (360 degrees).
    if (sinHalf < 1e-6f) {
        axis = Vector3::right;
        return;
    }
    axis = Vector3{q.x, q.y, q.z} / sinHalf;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::zero) return identity;
    const Vector3 r = Vector3::Cross(up, f).Normalized();
    // r is zero when up is zero or parallel to f, which leaves the roll undetermined.
    if (r == Vector3::zero) return FromToRotation(Vector3::forward, f);
    // f and r are unit length and perpendicular, so u needs no normalising. The three become the
    // matrix columns, the images of X, Y and Z.
    const Vector3 u = Vector3::Cross(f, r);
    const glm::mat3 basis(glm_bridge::ToGlm(r), glm_bridge::ToGlm(u), glm_bridge::ToGlm(f));
    return glm_bridge::FromGlm(glm::quat_cast(basis)).Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    const float cosine = Vector3::Dot(a, b);
    // Turns below about 0.08 degrees count as none.
    if (cosine > kParallelDot) return identity;
    if (cosine < -kParallelDot) {
        // Opposite directions: any axis across from works; prefer one in the ground plane.
        Vector3 axis = Vector3::Cross(a, Vector3::right);
        // The first cross product vanishes when a lies along X, so a second reference axis is
        // needed.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up);
        axis.Normalize();
        // w = 0 is the cosine of 90 degrees, half of the 180-degree turn.
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the turn by the angle between them.
    const Vector3 c = Vector3::Cross(a, b);
    // From +Z to +X the cross product is (0, 1, 0) and the cosine 0, so (0, 1, 0, 1) normalises to
    // 90 degrees about Y.
    return Quaternion{c.x, c.y, c.z, 1.0f + cosine}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    // q and -q are the same rotation; negating b picks the shorter way round.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // For rotations less than about 3.6 degrees apart sinTheta nears zero and the weights lose
    // precision; a straight blend is then almost identical.
    if (cosine > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(Mathf::Min(cosine, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    const float s = 1.0f - t;
    return Quaternion{s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z, s * a.w + t * b.w}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // For rotations 90 degrees apart, a delta of 30 gives t = 1/3. The cap stops at the target,
    // while a delta of -30 gives t = -1/3, which is why the unclamped blend is used.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The dot product is the cosine of half the angle, hence the doubling below; its absolute
    // value makes q and -q measure as 0 apart.
    const float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    if (cosine > kParallelDot) return 0.0f;
    return std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < Mathf::Epsilon) return identity;
    return {x / length, y / length, z / length, w / length};
}

}  // namespace engine
