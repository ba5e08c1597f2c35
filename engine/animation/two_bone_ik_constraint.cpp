#include "engine/animation/two_bone_ik_constraint.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

namespace {

constexpr float kTiny = 1e-5f;

// The part of `v` square to the unit direction `axis`, normalized; zero when none is left.
Vector3 Across(Vector3 v, Vector3 axis) {
    return (v - axis * Vector3::Dot(v, axis)).Normalized();
}

// Any unit direction square to the unit direction `axis`.
Vector3 AnySquareTo(Vector3 axis) {
    Vector3 across = Vector3::Cross(axis, Vector3::up).Normalized();
    if (across == Vector3::zero) across = Vector3::Cross(axis, Vector3::right).Normalized();
    return across;
}

// Turns `bone` by `weight` of the turn that swings `from` onto `to`.
void Swing(Transform& bone, Vector3 from, Vector3 to, float weight) {
    if (from.Magnitude() < kTiny || to.Magnitude() < kTiny) return;
    const Quaternion current = bone.rotation();
    const Quaternion solved = Quaternion::FromToRotation(from, to) * current;
    bone.SetRotation(weight >= 1 ? solved : Quaternion::Slerp(current, solved, weight));
}

}  // namespace

void TwoBoneIKConstraint::Solve() {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    if (w <= 0 || !root || !mid || !tip || !target) return;
    Transform& rootBone = *root.Get();
    Transform& midBone = *mid.Get();
    Transform& tipBone = *tip.Get();

    const Vector3 a = rootBone.position();
    const Vector3 b = midBone.position();
    const Vector3 c = tipBone.position();
    const Vector3 t = target->position();
    const float upper = (b - a).Magnitude();
    const float lower = (c - b).Magnitude();
    if (upper < kTiny || lower < kTiny) return;

    const Vector3 toTarget = t - a;
    Vector3 dir = toTarget.Normalized();
    // A target on the root itself: reach along the chain's present line.
    if (dir == Vector3::zero) dir = (c - a).Normalized();
    if (dir == Vector3::zero) dir = (b - a).Normalized();
    const float reach =
        std::clamp(toTarget.Magnitude(), std::max(std::abs(upper - lower), kTiny), upper + lower);

    // The bend plane: through the root, the target and the hint, else the present bend.
    Vector3 bend = hint ? Across(hint->position() - a, dir) : Vector3::zero;
    if (bend == Vector3::zero) bend = Across(b - a, dir);
    if (bend == Vector3::zero) bend = AnySquareTo(dir);

    // Law of cosines for the angle at the root.
    const float cosine = std::clamp(
        (upper * upper + reach * reach - lower * lower) / (2 * upper * reach), -1.0f, 1.0f);
    const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
    const Vector3 solvedMid = a + (dir * cosine + bend * sine) * upper;
    const Vector3 solvedTip = a + dir * reach;

    Swing(rootBone, b - a, solvedMid - a, w);
    const Vector3 midNow = midBone.position();
    Swing(midBone, tipBone.position() - midNow, solvedTip - midNow, w);
    const Quaternion hand = tipBone.rotation();
    tipBone.SetRotation(w >= 1 ? target->rotation()
                               : Quaternion::Slerp(hand, target->rotation(), w));
}

}  // namespace engine
