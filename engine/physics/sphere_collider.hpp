#pragma once
// A sphere collider. It stays round under any scale: its radius grows with
// the largest axis of the object's scale.

#include "engine/physics/collider.hpp"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;

protected:
    Vector3 LocalCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, bool forBody) const override;

private:
    float WorldRadius(Vector3 scale) const;

    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
};

}  // namespace engine
