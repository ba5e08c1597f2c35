#pragma once
// A capsule character mover. Move walks the capsule through the static and
// moving colliders (triggers are passed through): it slides along walls,
// climbs steps no higher than stepOffset, walks slopes up to slopeLimit and
// is blocked by steeper ones, and keeps skinWidth clear of every surface.
// It is moved only by Move and by its transform, never by contacts.
//
// The capsule stands upright along the world's Y axis whatever the object's
// rotation and scale; its centre is turned with the object. It is a collider
// like the others (queries hit it, triggers report it as a moving body); the
// colliders of its own object and of the objects below it are not in its way.

#include <cstdint>

#include "engine/physics/collider.hpp"

class btConvexShape;

namespace engine {

enum class CollisionFlags : std::uint8_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

class CharacterController : public Collider {
public:
    CharacterController();
    // Copies the settings; the copy has not moved yet.
    CharacterController(const CharacterController& other);

    // Moves by the displacement now and reports what the capsule touched.
    // A controller that is disabled or on an inactive object does not move
    // (a warning is logged).
    CollisionFlags Move(Vector3 motion);

    // Whether the last Move ended standing on something.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The displacement of the last Move over the frame time.
    Vector3 velocity() const { return velocity_; }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Counts the round ends; at least twice the radius.
    float height() const { return height_; }
    void SetHeight(float height);
    // Degrees from the horizontal; steeper ground is a wall.
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;

protected:
    Placement PlacementNow() const override;
    Vector3 LocalCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, bool forBody) const override;

private:
    struct Contact {
        bool hit = false;
        float distance = 0.0f;
        Vector3 normal;
        Vector3 point;
    };
    // What the capsule meets moving from a centre by the displacement.
    Contact Sweep(Vector3 from, Vector3 displacement) const;
    struct Ground {
        bool found = false;
        Vector3 normal = Vector3::up;
        float height = 0.0f;
    };
    // The ground's own slope and height under a contact, which for an edge
    // is not what the contact says.
    Ground GroundAt(Vector3 centre, const Contact& contact) const;
    // One piece of a move: up by the lift, across, then down to the ground.
    Vector3 MovePiece(Vector3 from, Vector3 across, float vertical, bool lift,
                      CollisionFlags& flags, Ground& ground) const;
    Vector3 SlideAcross(Vector3 from, Vector3 across, CollisionFlags& flags) const;
    // How far of the length it may go towards the contact.
    float StopShort(const Contact& contact, Vector3 direction, float length) const;
    int PiecesFor(float acrossLength) const;
    float Lift() const;
    float HalfSegment() const;

    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_ = Vector3::zero;
};

}  // namespace engine
