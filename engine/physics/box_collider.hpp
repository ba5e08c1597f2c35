#pragma once
// A box collider: an oriented box of the given size around its centre, both
// in the object's local space, so the object's scale stretches it.

#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    // Full size along each local axis; negative sizes count as their magnitude.
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;

protected:
    Vector3 LocalCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, bool forBody) const override;

private:
    Vector3 center_ = Vector3::zero;
    Vector3 size_ = Vector3::one;
};

}  // namespace engine
