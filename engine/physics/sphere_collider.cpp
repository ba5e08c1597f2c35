/*
 * Derives a sphere's world size from its local radius and the object's scale, through WorldRadius,
 * which the Bullet shape, the bounds and the closest point share so that they agree. Both setters
 * make their change inside Reshape.
 */
#include "engine/physics/sphere_collider.hpp"

#include <algorithm>

#include "engine/object/transform.hpp"
#include "engine/physics/bullet_convert.hpp"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
    Reshape([&] { center_ = center; });
}

void SphereCollider::SetRadius(float radius) {
    Reshape([&] { radius_ = radius; });
}

float SphereCollider::WorldRadius(Vector3 scale) const {
    // Absolute values let a mirrored axis count by its size: scale (-3, 1, 2) with radius 0.5
    // gives 1.5.
    const float largest = std::max({Mathf::Abs(scale.x), Mathf::Abs(scale.y), Mathf::Abs(scale.z)});
    return Mathf::Abs(radius_) * largest;
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale,
                                                             bool /*forBody*/) const {
    return std::make_unique<btSphereShape>(std::max(WorldRadius(scale), 1e-4f));
}

Bounds SphereCollider::bounds() const {
    const Transform& t = transform();
    const float r = WorldRadius(t.lossyScale());
    return Bounds(t.TransformPoint(center_), Vector3(r, r, r) * 2.0f);
}

Vector3 SphereCollider::ClosestPoint(Vector3 position) const {
    const Transform& t = transform();
    const float r = WorldRadius(t.lossyScale());
    const Vector3 middle = t.TransformPoint(center_);
    const Vector3 away = position - middle;
    const float distance = away.Magnitude();
    // Points inside are their own answer; past this line distance exceeds r, so the division below
    // cannot be by zero.
    if (distance <= r) return position;
    return middle + away * (r / distance);
}

}  // namespace engine
