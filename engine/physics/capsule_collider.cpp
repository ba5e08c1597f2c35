/*
 * Turns radius, height, direction and scale into a segment with a radius around it. SizeFor does
 * this for both the Bullet shape and the world-space queries, so the two follow the same rules.
 * Bounds and closest point then work on the world segment through the capsule math helpers.
 */
#include "engine/physics/capsule_collider.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/capsule_math.hpp"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    Reshape([&] { center_ = center; });
}

void CapsuleCollider::SetRadius(float radius) {
    Reshape([&] { radius_ = radius; });
}

void CapsuleCollider::SetHeight(float height) {
    Reshape([&] { height_ = height; });
}

void CapsuleCollider::SetDirection(int direction) {
    // The direction later indexes a three-element array in SizeFor, so a value outside 0 to 2 must
    // not be stored.
    if (direction < 0 || direction > 2) {
        Log::Error(
            "A capsule's direction is 0 (X), 1 (Y) or 2 (Z), not " + std::to_string(direction),
            this);
        return;
    }
    Reshape([&] { direction_ = direction; });
}

namespace {

struct CapsuleSize {
    float radius;
    float halfSegment;
};

CapsuleSize SizeFor(float radius, float height, int direction, Vector3 scale) {
    const float s[3] = {Mathf::Abs(scale.x), Mathf::Abs(scale.y), Mathf::Abs(scale.z)};
    const float along = s[direction];
    // The remainder picks the two other axes: direction 2 gives 0 and 1.
    const float across = std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
    const float r = std::max(Mathf::Abs(radius) * across, 1e-4f);
    // Takes the round end off half the height. Radius 0.5 and height 2 under scale (1, 3, 2) along
    // Y give radius 1 and half segment 2, so 6 in total; a height too small for the ends gives 0.
    const float half = std::max(0.0f, Mathf::Abs(height) * along * 0.5f - r);
    return {r, half};
}

Vector3 Axis(int direction) {
    return direction == 0 ? Vector3::right : direction == 1 ? Vector3::up : Vector3::forward;
}

}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale,
                                                              bool /*forBody*/) const {
    const CapsuleSize size = SizeFor(radius_, height_, direction_, scale);
    // Bullet expects the distance between the end centres, not the full height.
    const float segment = 2.0f * size.halfSegment;
    if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(size.radius, segment);
    if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(size.radius, segment);
    return std::make_unique<btCapsuleShape>(size.radius, segment);
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
    const Transform& t = transform();
    const CapsuleSize size = SizeFor(radius_, height_, direction_, t.lossyScale());
    const Vector3 middle = t.TransformPoint(center_);
    // The half segment is already scaled, so the axis is only rotated. For a sphere it is zero,
    // and both ends fall on the centre.
    const Vector3 axis = t.rotation() * Axis(direction_) * size.halfSegment;
    a = middle - axis;
    b = middle + axis;
    radius = size.radius;
}

Bounds CapsuleCollider::bounds() const {
    Vector3 a, b;
    float r = 0;
    WorldSegment(a, b, r);
    return CapsuleBounds(a, b, r);
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 position) const {
    Vector3 a, b;
    float r = 0;
    WorldSegment(a, b, r);
    return CapsuleClosestPoint(a, b, r, position);
}

}  // namespace engine
