/*
 * Builds the Bullet shape of an oriented box and answers bounds and closest-point queries from the
 * transform directly. All three get their half extents from HalfSize, so they agree on the box's
 * size for a given scale. The setters pass their write to Reshape as a callback.
 */
#include "engine/physics/box_collider.hpp"

#include <algorithm>

#include "engine/object/transform.hpp"
#include "engine/physics/bullet_convert.hpp"

namespace engine {

namespace {

// Bullet keeps its default margin inside the box; a thin box needs a thinner one.
constexpr float kMargin = 0.04f;
// Smallest half extent, so a size or scale of zero still leaves a box with some thickness.
constexpr float kThinnest = 1e-4f;

// The magnitude is taken after scaling: size 2 with scale -3 gives a half extent of 3.
Vector3 HalfSize(Vector3 size, Vector3 scale) {
    const Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    return {std::max(Mathf::Abs(half.x), kThinnest), std::max(Mathf::Abs(half.y), kThinnest),
            std::max(Mathf::Abs(half.z), kThinnest)};
}

}  // namespace

void BoxCollider::SetCenter(Vector3 center) {
    Reshape([&] { center_ = center; });
}

void BoxCollider::SetSize(Vector3 size) {
    Reshape([&] { size_ = size; });
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale, bool /*forBody*/) const {
    const Vector3 half = HalfSize(size_, scale);
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // At most half the thinnest half extent: 0.5 keeps the margin at 0.04, while 0.05 lowers it to
    // 0.025.
    box->setMargin(std::min(kMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    const Vector3 half = HalfSize(size_, t.lossyScale());
    const Quaternion r = t.rotation();
    const Vector3 x = r * Vector3(half.x, 0, 0);
    const Vector3 y = r * Vector3(0, half.y, 0);
    const Vector3 z = r * Vector3(0, 0, half.z);
    // Sums how far each rotated half axis reaches along a world axis. A cube with half extents of
    // 1, turned 45 degrees about Z, reaches about 1.41 in X and Y and 1 in Z.
    const Vector3 extents{Mathf::Abs(x.x) + Mathf::Abs(y.x) + Mathf::Abs(z.x),
                          Mathf::Abs(x.y) + Mathf::Abs(y.y) + Mathf::Abs(z.y),
                          Mathf::Abs(x.z) + Mathf::Abs(y.z) + Mathf::Abs(z.z)};
    return Bounds(t.TransformPoint(center_), extents * 2.0f);
}

Vector3 BoxCollider::ClosestPoint(Vector3 position) const {
    const Transform& t = transform();
    const Vector3 half = HalfSize(size_, t.lossyScale());
    const Vector3 middle = t.TransformPoint(center_);
    const Quaternion r = t.rotation();
    // Only rotation is undone, because the half extents already include the scale.
    const Vector3 local = Quaternion::Inverse(r) * (position - middle);
    const Vector3 clamped{Mathf::Clamp(local.x, -half.x, half.x),
                          Mathf::Clamp(local.y, -half.y, half.y),
                          Mathf::Clamp(local.z, -half.z, half.z)};
    if (clamped == local) return position;
    return middle + r * clamped;
}

}  // namespace engine
