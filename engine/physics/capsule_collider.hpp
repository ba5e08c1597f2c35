#pragma once
// A capsule collider: a cylinder with round ends along one local axis
// (direction 0 = X, 1 = Y, 2 = Z). Height counts the ends; a height below
// twice the radius gives a sphere. The axis scale stretches the height, the
// larger of the other two the radius.

#include "engine/physics/collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other) = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // Out of 0..2 is refused with an error.
    void SetDirection(int direction);

    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;

protected:
    Vector3 LocalCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, bool forBody) const override;

private:
    // The world segment between the centres of the round ends, and the radius.
    void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
