#pragma once
// Engine-internal, for this folder's .cpp files only (it includes Bullet):
// what the parts of PhysicsWorld share. physics_world.cpp holds the entry
// points and the step, physics_membership.cpp the components joining and
// leaving the world, physics_sync.cpp the transforms read in and written back.

#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

struct PhysicsWorld::Detail {
    // What a Bullet object's user index says it is.
    static constexpr int kAloneTag = 1;
    static constexpr int kBodyTag = 2;

    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    // Keeps out pairs that can neither collide nor report anything.
    class PairFilter final : public btOverlapFilterCallback {
    public:
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return Allowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                           static_cast<const btCollisionObject*>(b->m_clientObject));
        }
    };

    // Checks the rules again before every narrow-phase test, so that a pair
    // ignored after it formed stops colliding.
    class Dispatcher final : public btCollisionDispatcher {
    public:
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            return btCollisionDispatcher::needsCollision(a, b) && Allowed(a, b);
        }
    };

    // Bullet's pieces, in the order they depend on each other.
    struct Simulation {
        PairFilter filter;
        btDefaultCollisionConfiguration configuration;
        Dispatcher dispatcher{&configuration};
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    };

    // The serials of two colliders, the lower first.
    using IgnoredPair = std::pair<std::uint64_t, std::uint64_t>;
    static IgnoredPair Ordered(std::uint64_t a, std::uint64_t b) {
        return a < b ? IgnoredPair{a, b} : IgnoredPair{b, a};
    }

    struct State {
        std::unique_ptr<Simulation> simulation;
        std::vector<Collider*> alone;
        std::vector<Rigidbody*> bodies;
        std::vector<IgnoredPair> ignored;  // sorted
        ContactTracker contacts;
        Vector3 gravity = kDefaultGravity;
        bool queriesHitTriggers = true;
        bool stepping = false;
        std::vector<Collider*> rebuild;  // scratch of the step
        // Joined since the last step.
        std::vector<Collider*> freshColliders;
        std::vector<Rigidbody*> freshBodies;
        State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State();
    };

    // Set once the state is gone at exit; plain, so it can still be read then.
    static inline bool stateGone = false;
    static State& S();
    static Simulation& EnsureSimulation();
    // Wakes the sleeping bodies near an object that moves or goes, which
    // Bullet would leave hanging where they were.
    static void WakeAround(Simulation& sim, const btCollisionObject& object);

    static bool SameVector(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static bool SameRotation(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    static bool Near(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-12f; }
    static bool NearRotation(Quaternion a, Quaternion b) {
        return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-9f;
    }
    static Vector3 Magnitudes(Vector3 v) {
        return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
    }

    // One side of a candidate pair, as far as the pair rules care.
    struct Side {
        const Collider* collider = nullptr;  // null for a body's compound
        const Rigidbody* body = nullptr;
        bool moving = false;
        bool dynamicSolid = false;
        bool trigger = false;
    };

    template <class T>
    static void SwapRemove(std::vector<T*>& list, std::size_t index) {
        list[index] = list.back();
        list[index]->registryIndex_ = index;
        list.pop_back();
    }

    static Side Describe(const btCollisionObject* object);
    static bool Allowed(const btCollisionObject* a, const btCollisionObject* b);
    static Rigidbody* FindBody(const Collider& collider);
    static btTransform RelativeTo(const btRigidBody& body, const Collider::Placement& p);
    static btCollisionObject* ObjectOf(const Collider& c);
    // --- colliders ---
    static void Join(Collider& c);
    static void Leave(Collider& c);
    // --- bodies ---
    static void Join(Rigidbody& rb);
    static void Leave(Rigidbody& rb, bool rehome);
    static void ApplySettings(Rigidbody& rb);
    static void UpdateMass(Rigidbody& rb);
    // After the compound gained or lost a child.
    static void RefreshBody(Rigidbody& rb);
    // --- the step ---
    // Puts a lone collider where its object is now; one whose scale changed
    // is noted for a rebuild.
    static void PlaceAlone(State& s, Collider& c);
    // Puts a body where its transform is (a dynamic one only when the game
    // moved it, or when asked to), and its colliders where theirs are.
    static void PlaceBody(State& s, Rigidbody& rb, bool teleport);
    static void Damp(Rigidbody& rb, float dt);
    // Rebuilt last: Join and Leave change the lists walked before.
    static void Rebuild(State& s);
    static void SyncIn(State& s, float dt);
    // What joined since the last step is usually placed right after it was
    // made: the queries see it there at once.
    static void Settle(State& s);
    static void WriteBack(State& s);
    // Lets go of every component, leaving each as if it had never joined.
    static void DropAll(State& s);
};

}  // namespace engine
