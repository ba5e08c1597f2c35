#pragma once
// A rigid body: makes the colliders on its object and below it (down to the
// next body) move as one, under gravity, forces and contacts. A kinematic
// body is moved only by its transform and pushes dynamic bodies aside.
// Constraints freeze movement along or rotation about world axes.
//
// The body is in the world while it is enabled on an active object and leaves
// it inside its disable or destroy callback; its colliders then stay as
// static ones (or join a body further up). Its Bullet body and compound shape
// are owned here. Before each physics step a transform moved by the game is
// taken over (a teleport for a dynamic body); after it the dynamic body's pose
// is written back to the transform.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;

enum class ForceMode {
    // Continuous, in newtons, over the next step: Δv = F·dt/m.
    Force = 0,
    // An instant kick in newton-seconds: Δv = F/m.
    Impulse = 1,
    // An instant change of velocity, whatever the mass.
    VelocityChange = 2,
    // Continuous, in m/s², over the next step, whatever the mass.
    Acceleration = 5,
};

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) ==
           static_cast<std::uint32_t>(flag);
}

class Rigidbody : public Behaviour {
public:
    Rigidbody();
    // Copies the settings; a copy starts at rest.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Clamped to at least 1e-7 kg.
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Linear and angular drag: the velocity loses drag·dt of itself each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Metres per second, world space; radians per second about world axes.
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    // At the centre of mass. Ignored by a kinematic body and by one out of the world.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A push away from the point, falling off linearly to nothing at the
    // radius (a radius of 0 pushes with full force at any distance), measured
    // to the body's origin, which is its centre of mass; upwardsModifier
    // lowers the point it pushes from.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Apply(Vector3 force, ForceMode mode, bool torque);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    // Run-time state, never copied.
    Vector3 velocity_ = Vector3::zero;  // kept while out of the world
    Vector3 angularVelocity_ = Vector3::zero;
    bool joined_ = false;
    bool leaving_ = false;  // its colliders are going; the compound is not rebuilt for each
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    // Every collider moving with it, triggers included; each leaves this list itself.
    std::vector<Collider*> colliders_;
    std::size_t registryIndex_ = 0;
    // The pose last written to or read from the transform, to tell a teleport.
    Vector3 syncedPosition_ = Vector3::zero;
    Quaternion syncedRotation_ = Quaternion::identity;
};

}  // namespace engine
