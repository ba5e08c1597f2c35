#pragma once
// Engine-internal: the one simulated world behind the physics components and
// queries (a Bullet discrete dynamics world, made on first use and dropped by
// the engine reset), and the physics step of the frame.
//
// A step, once per fixed step after the fixed updates:
//   1. every transform the game moved is read in: static and kinematic
//      colliders and bodies move there, a dynamic body is teleported;
//   2. Bullet simulates the step (drag and frozen axes applied first);
//   3. every dynamic body writes its pose back to its transform;
//   4. the touching pairs are read from Bullet's contact points (a pair
//      counts only where the shapes really touch, never for overlapping
//      boxes alone) and compared with the last step's pairs: enter, stay and
//      exit callbacks follow (contact_tracker.hpp).
// Triggers report a pair when one side moves (a Rigidbody, kinematic or not,
// or a CharacterController); collisions when one side is a dynamic body.
//
// Nothing here outlives its component: colliders and bodies join in their
// enable callback and leave in their disable callback or their destructor
// (the path of a scene dropped without callbacks), and the world forgets the
// raw pointers it keeps in the same call. Callbacks are delivered through
// Refs after Bullet has finished, so they may destroy either side, or add
// and remove colliders and bodies.

#include <cstdint>

#include "engine/math/vector3.hpp"

class btCollisionObject;
class btCollisionObjectWrapper;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    static void Step(float deltaSeconds);

    // The Bullet world, made now if it does not exist yet; null only while
    // the process is shutting down.
    static btDiscreteDynamicsWorld* Get();
    // Null while no component has joined since the last reset.
    static btDiscreteDynamicsWorld* IfExists();
    // The same, with what joined since the last step placed where its object
    // is now (it is often placed right after it was made); queries use this.
    static btDiscreteDynamicsWorld* ForQueries();

    // Components only.
    static void Join(Collider& collider);
    static void Leave(Collider& collider);
    static void Destroyed(Collider& collider);
    static void Join(Rigidbody& body);
    static void Leave(Rigidbody& body);
    static void Destroyed(Rigidbody& body);
    // Mass, kinematic, gravity or constraints changed.
    static void SettingsChanged(Rigidbody& body);
    // A character controller moved itself: its Bullet object follows at once.
    static void Moved(Collider& collider);

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void SetIgnored(const Collider& a, const Collider& b, bool ignore);
    static bool IsIgnored(std::uint64_t serialA, std::uint64_t serialB);

    // The collider behind a Bullet object and, for a body's compound shape,
    // the index of the child; null for anything that is not ours.
    static Collider* ColliderAt(const btCollisionObject* object, int childIndex);
    static Collider* ColliderAt(const btCollisionObjectWrapper* wrapper, int childIndex);
    // The serial of a collider, for ordering.
    static std::uint64_t SerialOf(const Collider& collider);
    // Whether the collider moves: with a body (kinematic or not) or as a character.
    static bool IsMoving(const Collider& collider);
    static bool IsDynamic(const Collider& collider);

    static void Reset();

    // Defined with the world; the only code that reaches into the components.
    struct Detail;
};

}  // namespace engine
