#include "engine/physics/physics_world.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/frame_steps.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

// What a Bullet object's user index says it is.
constexpr int kAloneTag = 1;
constexpr int kBodyTag = 2;

constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b);

// Keeps out pairs that can neither collide nor report anything.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return PairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                           static_cast<const btCollisionObject*>(b->m_clientObject));
    }
};

// Checks the rules again before every narrow-phase test, so that a pair
// ignored after it formed stops colliding.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && PairAllowed(a, b);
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

IgnoredPair Ordered(std::uint64_t a, std::uint64_t b) {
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
    ~State();
};

// Set once the state is gone at exit; plain, so it can still be read then.
bool stateGone = false;

State& S() {
    static State state;
    return state;
}

bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* first = static_cast<const Collider*>(a->getUserPointer());
    const auto* second = static_cast<const Collider*>(b->getUserPointer());
    if (first == nullptr || second == nullptr) return true;
    return !PhysicsWorld::IsIgnored(PhysicsWorld::SerialOf(*first),
                                    PhysicsWorld::SerialOf(*second));
}

Simulation& EnsureSimulation() {
    State& s = S();
    if (!s.simulation) {
        s.simulation = std::make_unique<Simulation>();
        Simulation& sim = *s.simulation;
        sim.world.setGravity(ToBullet(s.gravity));
        // Static colliders sleep and are refreshed only when they move.
        sim.world.setForceUpdateAllAabbs(false);
        sim.broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&sim.filter);
        gCompoundChildShapePairCallback = ChildPairAllowed;
        gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
    }
    return *s.simulation;
}

bool SameVector(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool SameRotation(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool Near(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude() < 1e-12f;
}

bool NearRotation(Quaternion a, Quaternion b) {
    return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-9f;
}

Vector3 Magnitudes(Vector3 v) {
    return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
}

// Wakes the sleeping bodies near an object that moves or goes, which Bullet
// leaves hanging where it was.
class Waker final : public btBroadphaseAabbCallback {
public:
    explicit Waker(const btCollisionObject& except) : except_(except) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btRigidBody* body = btRigidBody::upcast(object);
        if (object != &except_ && body != nullptr && !body->isStaticOrKinematicObject())
            body->activate(true);
        return true;
    }

private:
    const btCollisionObject& except_;
};

void WakeAround(Simulation& sim, const btCollisionObject& object) {
    if (object.getCollisionShape() == nullptr) return;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    Waker waker(object);
    sim.broadphase.aabbTest(low - margin, high + margin, waker);
}

const FrameStepRegistration kPhysicsStep(FrameStep::Physics,
                                         [] { PhysicsWorld::Step(Time::fixedDeltaTime()); });
const StaticReset kReset([] { PhysicsWorld::Reset(); });

}  // namespace

// Everything that reaches into the components' private state.
struct PhysicsWorld::Detail {
    // One side of a candidate pair, as far as the pair rules care.
    struct Side {
        const Collider* collider = nullptr;  // null for a body's compound
        const Rigidbody* body = nullptr;
        bool moving = false;
        bool dynamicSolid = false;
        bool trigger = false;
    };

    static Side Describe(const btCollisionObject* object) {
        Side side;
        if (object->getUserIndex() == kAloneTag) {
            const auto* c = static_cast<const Collider*>(object->getUserPointer());
            side.collider = c;
            side.body = c->body_;
            side.moving = IsMoving(*c);
            side.trigger = c->isTrigger_;
        } else if (object->getUserIndex() == kBodyTag) {
            const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
            side.body = body;
            side.moving = true;
            side.dynamicSolid = !body->isKinematic_;
        }
        return side;
    }

    static bool Allowed(const btCollisionObject* a, const btCollisionObject* b) {
        const Side first = Describe(a);
        const Side second = Describe(b);
        // A body's own triggers ride with it.
        if (first.body != nullptr && first.body == second.body) return false;
        // Without a dynamic body only triggers matter, and only against something moving.
        if (!first.dynamicSolid && !second.dynamicSolid &&
            (!(first.trigger || second.trigger) || !(first.moving || second.moving)))
            return false;
        if (first.collider != nullptr && second.collider != nullptr &&
            IsIgnored(first.collider->serial_, second.collider->serial_))
            return false;
        return true;
    }

    static Rigidbody* FindBody(const Collider& collider) {
        for (Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
            GameObject& object = t->gameObject();
            for (int i = 0; i < object.componentCount(); ++i) {
                auto* body = dynamic_cast<Rigidbody*>(&object.GetComponentAt(i));
                if (body != nullptr && body->joined_) return body;
            }
        }
        return nullptr;
    }

    template <class T>
    static void SwapRemove(std::vector<T*>& list, std::size_t index) {
        list[index] = list.back();
        list[index]->registryIndex_ = index;
        list.pop_back();
    }

    static btTransform RelativeTo(const btRigidBody& body, const Collider::Placement& p) {
        return body.getWorldTransform().inverse() * ToBullet(p.position, p.rotation);
    }

    static btCollisionObject* ObjectOf(const Collider& c) {
        if (c.joined_ == Collider::Joined::Alone) return c.object_.get();
        if (c.joined_ == Collider::Joined::InBody) return c.body_->body_.get();
        return nullptr;
    }

    // --- colliders ---

    static void Join(Collider& c) {
        if (c.joined_ != Collider::Joined::No || !c.isActiveAndEnabled()) return;
        State& s = S();
        Simulation& sim = EnsureSimulation();
        Rigidbody* body = c.character_ ? nullptr : FindBody(c);
        const bool inBody = body != nullptr && !c.isTrigger_;
        c.placed_ = c.PlacementNow();
        c.shape_ = c.BuildShape(Magnitudes(c.placed_.scale), inBody);
        if (!c.shape_) return;
        c.shape_->setUserPointer(&c);
        c.body_ = body;
        s.freshColliders.push_back(&c);
        if (body != nullptr) body->colliders_.push_back(&c);
        if (inBody) {
            c.joined_ = Collider::Joined::InBody;
            body->compound_->addChildShape(RelativeTo(*body->body_, c.placed_), c.shape_.get());
            RefreshBody(*body);
            return;
        }
        c.joined_ = Collider::Joined::Alone;
        c.object_ = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *c.object_;
        object.setCollisionShape(c.shape_.get());
        object.setUserPointer(&c);
        object.setUserIndex(kAloneTag);
        int flags = object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= IsMoving(c) ? btCollisionObject::CF_KINEMATIC_OBJECT
                             : btCollisionObject::CF_STATIC_OBJECT;
        object.setCollisionFlags(flags);
        object.forceActivationState(IsMoving(c) ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        object.setWorldTransform(ToBullet(c.placed_.position, c.placed_.rotation));
        c.registryIndex_ = s.alone.size();
        s.alone.push_back(&c);
        sim.world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
    }

    static void Leave(Collider& c) {
        if (c.joined_ == Collider::Joined::No) return;
        State& s = S();
        if (c.joined_ == Collider::Joined::Alone) {
            WakeAround(*s.simulation, *c.object_);
            s.simulation->world.removeCollisionObject(c.object_.get());
            SwapRemove(s.alone, c.registryIndex_);
            c.object_.reset();
        } else {
            Rigidbody& body = *c.body_;
            WakeAround(*s.simulation, *body.body_);
            body.compound_->removeChildShape(c.shape_.get());
            if (!body.leaving_) RefreshBody(body);
        }
        if (c.body_ != nullptr) std::erase(c.body_->colliders_, &c);
        std::erase(s.freshColliders, &c);
        c.shape_.reset();
        c.body_ = nullptr;
        c.joined_ = Collider::Joined::No;
    }

    // --- bodies ---

    static void Join(Rigidbody& rb) {
        if (rb.joined_ || !rb.isActiveAndEnabled()) return;
        State& s = S();
        Simulation& sim = EnsureSimulation();
        rb.compound_ = std::make_unique<btCompoundShape>();
        rb.empty_ = std::make_unique<btEmptyShape>();
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, rb.empty_.get());
        rb.body_ = std::make_unique<btRigidBody>(info);
        btRigidBody& body = *rb.body_;
        body.setUserPointer(&rb);
        body.setUserIndex(kBodyTag);
        const Transform& t = rb.transform();
        rb.syncedPosition_ = t.position();
        rb.syncedRotation_ = t.rotation();
        body.setWorldTransform(ToBullet(rb.syncedPosition_, rb.syncedRotation_));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        rb.joined_ = true;
        rb.registryIndex_ = s.bodies.size();
        s.bodies.push_back(&rb);
        s.freshBodies.push_back(&rb);
        ApplySettings(rb);
        sim.world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
        // Colliders already in the world below it now move with it.
        for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
            if (c->joined_ == Collider::Joined::No || c->character_ || c->body_ == &rb) continue;
            if (FindBody(*c) != &rb) continue;
            Leave(*c);
            Join(*c);
        }
    }

    static void Leave(Rigidbody& rb, bool rehome) {
        if (!rb.joined_) return;
        State& s = S();
        btRigidBody& body = *rb.body_;
        const bool kinematic = body.isKinematicObject();
        rb.velocity_ = kinematic ? Vector3::zero : FromBullet(body.getLinearVelocity());
        rb.angularVelocity_ = kinematic ? Vector3::zero : FromBullet(body.getAngularVelocity());
        const std::vector<Collider*> riders = rb.colliders_;
        rb.leaving_ = true;
        for (Collider* c : riders) Leave(*c);
        rb.leaving_ = false;
        WakeAround(*s.simulation, body);
        s.simulation->world.removeRigidBody(&body);
        SwapRemove(s.bodies, rb.registryIndex_);
        std::erase(s.freshBodies, &rb);
        rb.body_.reset();
        rb.compound_.reset();
        rb.empty_.reset();
        rb.joined_ = false;
        // Its colliders stay in the world, as static ones or with a body further up.
        if (rehome)
            for (Collider* c : riders) Join(*c);
    }

    static void ApplySettings(Rigidbody& rb) {
        btRigidBody& body = *rb.body_;
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (rb.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        if (rb.isKinematic_) {
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
        UpdateMass(rb);
        if (rb.useGravity_) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBullet(S().gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        const auto free = [&](RigidbodyConstraints flag) {
            return HasConstraint(rb.constraints_, flag) ? btScalar(0) : btScalar(1);
        };
        body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                       free(RigidbodyConstraints::FreezePositionY),
                                       free(RigidbodyConstraints::FreezePositionZ)));
        body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                        free(RigidbodyConstraints::FreezeRotationY),
                                        free(RigidbodyConstraints::FreezeRotationZ)));
        // Drag is ours (Step), so that it reads as the engine's drag.
        body.setDamping(0, 0);
        if (rb.isKinematic_) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            body.setLinearVelocity(ToBullet(rb.velocity_) * body.getLinearFactor());
            body.setAngularVelocity(ToBullet(rb.angularVelocity_) * body.getAngularFactor());
        }
    }

    static void UpdateMass(Rigidbody& rb) {
        btRigidBody& body = *rb.body_;
        btVector3 inertia(0, 0, 0);
        const btCompoundShape& compound = *rb.compound_;
        if (rb.isKinematic_) {
            body.setMassProps(0, inertia);
        } else {
            const int children = compound.getNumChildShapes();
            if (children == 1 && compound.getChildTransform(0).getOrigin().fuzzyZero()) {
                compound.getChildShape(0)->calculateLocalInertia(rb.mass_, inertia);
            } else if (children > 0) {
                compound.calculateLocalInertia(rb.mass_, inertia);
            }
            body.setMassProps(rb.mass_, inertia);
            // A fast small body sweeps ahead, so it does not pass through thin things.
            if (children > 0) {
                btVector3 low, high;
                compound.getAabb(btTransform::getIdentity(), low, high);
                const btVector3 size = high - low;
                const btScalar thinnest = std::min({size.x(), size.y(), size.z()});
                body.setCcdMotionThreshold(thinnest * 0.5f);
                body.setCcdSweptSphereRadius(thinnest * 0.4f);
            }
        }
        body.updateInertiaTensor();
    }

    // After the compound gained or lost a child.
    static void RefreshBody(Rigidbody& rb) {
        State& s = S();
        btRigidBody& body = *rb.body_;
        btCompoundShape& compound = *rb.compound_;
        btCollisionShape* wanted = compound.getNumChildShapes() > 0
                                       ? static_cast<btCollisionShape*>(&compound)
                                       : rb.empty_.get();
        compound.recalculateLocalAabb();
        // A body changing shape is taken out and put back, so its pairs are made anew.
        btDiscreteDynamicsWorld& world = s.simulation->world;
        world.removeRigidBody(&body);
        body.setCollisionShape(wanted);
        const btVector3 linear = body.getLinearVelocity();
        const btVector3 angular = body.getAngularVelocity();
        UpdateMass(rb);
        body.setLinearVelocity(linear);
        body.setAngularVelocity(angular);
        world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }

    // --- the step ---

    // Puts a lone collider where its object is now; one whose scale changed
    // is noted for a rebuild.
    static void PlaceAlone(State& s, Collider& c) {
        const Collider::Placement p = c.PlacementNow();
        if (!Near(Magnitudes(p.scale), Magnitudes(c.placed_.scale))) {
            s.rebuild.push_back(&c);
            return;
        }
        if (SameVector(p.position, c.placed_.position) &&
            SameRotation(p.rotation, c.placed_.rotation))
            return;
        c.placed_ = p;
        // Whatever slept on it, or where it goes, wakes.
        const bool still = !IsMoving(c);
        if (still) WakeAround(*s.simulation, *c.object_);
        c.object_->setWorldTransform(ToBullet(p.position, p.rotation));
        s.simulation->world.updateSingleAabb(c.object_.get());
        if (still) WakeAround(*s.simulation, *c.object_);
    }

    // Puts a body where its transform is (a dynamic one only when the game
    // moved it, or when asked to), and its colliders where theirs are.
    static void PlaceBody(State& s, Rigidbody& rb, bool teleport) {
        btRigidBody& body = *rb.body_;
        const Transform& t = rb.transform();
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        const bool moved = !SameVector(position, rb.syncedPosition_) ||
                           !SameRotation(rotation, rb.syncedRotation_);
        if (rb.isKinematic_ && !teleport) {
            // Bullet takes the kinematic velocity from the last pose to this one.
            body.setWorldTransform(ToBullet(position, rotation));
        } else if (moved || teleport) {
            body.setWorldTransform(ToBullet(position, rotation));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.activate(true);
        }
        rb.syncedPosition_ = position;
        rb.syncedRotation_ = rotation;

        btCompoundShape& compound = *rb.compound_;
        bool reshaped = false;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            auto* c = static_cast<Collider*>(compound.getChildShape(i)->getUserPointer());
            const Collider::Placement p = c->PlacementNow();
            if (!Near(Magnitudes(p.scale), Magnitudes(c->placed_.scale))) {
                s.rebuild.push_back(c);
                continue;
            }
            c->placed_ = p;
            const btTransform relative = RelativeTo(body, p);
            const btTransform& was = compound.getChildTransform(i);
            if (Near(FromBullet(relative.getOrigin()), FromBullet(was.getOrigin())) &&
                NearRotation(FromBullet(relative.getRotation()), FromBullet(was.getRotation())))
                continue;
            compound.updateChildTransform(i, relative, false);
            reshaped = true;
        }
        if (reshaped) compound.recalculateLocalAabb();
        if (reshaped || moved || teleport) s.simulation->world.updateSingleAabb(&body);
    }

    static void Damp(Rigidbody& rb, float dt) {
        if (rb.isKinematic_) return;
        btRigidBody& body = *rb.body_;
        if (rb.drag_ > 0)
            body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1.0f - rb.drag_ * dt));
        if (rb.angularDrag_ > 0)
            body.setAngularVelocity(body.getAngularVelocity() *
                                    std::max(0.0f, 1.0f - rb.angularDrag_ * dt));
        if (rb.constraints_ != RigidbodyConstraints::None) {
            body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
            body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        }
    }

    // Rebuilt last: Join and Leave change the lists walked before.
    static void Rebuild(State& s) {
        for (Collider* c : s.rebuild) {
            Leave(*c);
            Join(*c);
        }
        s.rebuild.clear();
    }

    static void SyncIn(State& s, float dt) {
        s.rebuild.clear();
        for (Collider* c : s.alone) PlaceAlone(s, *c);
        for (Rigidbody* rb : s.bodies) {
            PlaceBody(s, *rb, false);
            Damp(*rb, dt);
        }
        Rebuild(s);
        s.freshColliders.clear();
        s.freshBodies.clear();
    }

    // What joined since the last step is usually placed right after it was
    // made: the queries see it there at once.
    static void Settle(State& s) {
        if (s.freshColliders.empty() && s.freshBodies.empty()) return;
        s.rebuild.clear();
        for (Collider* c : s.freshColliders) {
            if (c->joined_ == Collider::Joined::Alone) {
                PlaceAlone(s, *c);
            } else if (c->joined_ == Collider::Joined::InBody) {
                PlaceBody(s, *c->body_, false);
            }
        }
        for (Rigidbody* rb : s.freshBodies) PlaceBody(s, *rb, true);
        Rebuild(s);
    }

    static void WriteBack(State& s) {
        for (Rigidbody* rb : s.bodies) {
            const btRigidBody& body = *rb->body_;
            if (rb->isKinematic_ || !body.isActive()) continue;
            Transform& t = rb->transform();
            const btTransform& pose = body.getWorldTransform();
            t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
            rb->syncedPosition_ = t.position();
            rb->syncedRotation_ = t.rotation();
        }
    }

    // Lets go of every component, leaving each as if it had never joined.
    static void DropAll(State& s) {
        while (!s.bodies.empty()) Leave(*s.bodies.back(), false);
        while (!s.alone.empty()) Leave(*s.alone.back());
    }
};

namespace {

bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) {
    return PhysicsWorld::Detail::Allowed(a, b);
}

State::~State() {
    if (simulation) PhysicsWorld::Detail::DropAll(*this);
    stateGone = true;
}

// Undoes `stepping` whatever way the step ends.
struct SteppingScope {
    explicit SteppingScope(State& s) : state(s) { state.stepping = true; }
    ~SteppingScope() { state.stepping = false; }
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;
    State& state;
};

}  // namespace

void PhysicsWorld::Step(float deltaSeconds) {
    if (stateGone) return;
    State& s = S();
    if (s.stepping) {
        Log::Error("The physics step was asked for while it was running; ignored");
        return;
    }
    if (!s.simulation || deltaSeconds <= 0) return;
    const SteppingScope scope(s);
    Detail::SyncIn(s, deltaSeconds);
    s.simulation->world.stepSimulation(deltaSeconds, 0, deltaSeconds);
    Detail::WriteBack(s);
    s.contacts.Collect(s.simulation->dispatcher);
    s.contacts.Deliver();
}

btDiscreteDynamicsWorld* PhysicsWorld::ForQueries() {
    if (stateGone || !S().simulation) return nullptr;
    State& s = S();
    Detail::Settle(s);
    return &s.simulation->world;
}

btDiscreteDynamicsWorld* PhysicsWorld::Get() {
    if (stateGone) return nullptr;
    return &EnsureSimulation().world;
}

btDiscreteDynamicsWorld* PhysicsWorld::IfExists() {
    if (stateGone || !S().simulation) return nullptr;
    return &S().simulation->world;
}

void PhysicsWorld::Join(Collider& collider) {
    if (!stateGone) Detail::Join(collider);
}

void PhysicsWorld::Leave(Collider& collider) {
    if (!stateGone) Detail::Leave(collider);
}

void PhysicsWorld::Destroyed(Collider& collider) {
    if (stateGone) return;
    Detail::Leave(collider);
    std::erase_if(S().ignored, [&](const IgnoredPair& p) {
        return p.first == collider.serial_ || p.second == collider.serial_;
    });
}

void PhysicsWorld::Join(Rigidbody& body) {
    if (!stateGone) Detail::Join(body);
}

void PhysicsWorld::Leave(Rigidbody& body) {
    if (!stateGone) Detail::Leave(body, true);
}

void PhysicsWorld::Destroyed(Rigidbody& body) {
    if (!stateGone) Detail::Leave(body, false);
}

void PhysicsWorld::SettingsChanged(Rigidbody& rb) {
    if (stateGone || !rb.joined_) return;
    btDiscreteDynamicsWorld& world = S().simulation->world;
    btRigidBody& body = *rb.body_;
    // A body let go by its transform starts at rest, not at the speed it was moved.
    const bool wasKinematic = body.isKinematicObject();
    rb.velocity_ = wasKinematic ? Vector3::zero : FromBullet(body.getLinearVelocity());
    rb.angularVelocity_ = wasKinematic ? Vector3::zero : FromBullet(body.getAngularVelocity());
    world.removeRigidBody(&body);
    Detail::ApplySettings(rb);
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Moved(Collider& c) {
    if (stateGone || c.joined_ != Collider::Joined::Alone) return;
    c.placed_ = c.PlacementNow();
    c.object_->setWorldTransform(ToBullet(c.placed_.position, c.placed_.rotation));
    S().simulation->world.updateSingleAabb(c.object_.get());
}

Vector3 PhysicsWorld::Gravity() {
    return stateGone ? kDefaultGravity : S().gravity;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (stateGone) return;
    State& s = S();
    s.gravity = gravity;
    if (!s.simulation) return;
    // The world hands it to every body that uses gravity.
    s.simulation->world.setGravity(ToBullet(gravity));
    for (Rigidbody* rb : s.bodies) rb->body_->activate(true);
}

bool PhysicsWorld::QueriesHitTriggers() {
    return stateGone || S().queriesHitTriggers;
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    if (!stateGone) S().queriesHitTriggers = hit;
}

void PhysicsWorld::SetIgnored(const Collider& a, const Collider& b, bool ignore) {
    if (stateGone || &a == &b) return;
    State& s = S();
    const IgnoredPair key = Ordered(a.serial_, b.serial_);
    const auto at = std::lower_bound(s.ignored.begin(), s.ignored.end(), key);
    const bool present = at != s.ignored.end() && *at == key;
    if (ignore && !present) s.ignored.insert(at, key);
    if (!ignore && present) s.ignored.erase(at);
    if (!s.simulation) return;
    // Pairs already formed drop their contacts and are tested again by the rules.
    btOverlappingPairCache* pairs = s.simulation->broadphase.getOverlappingPairCache();
    for (const Collider* c : {&a, &b}) {
        btCollisionObject* object = Detail::ObjectOf(*c);
        if (object != nullptr && object->getBroadphaseHandle() != nullptr)
            pairs->cleanProxyFromPairs(object->getBroadphaseHandle(), &s.simulation->dispatcher);
    }
}

bool PhysicsWorld::IsIgnored(std::uint64_t serialA, std::uint64_t serialB) {
    if (stateGone) return false;
    const auto& ignored = S().ignored;
    return !ignored.empty() &&
           std::binary_search(ignored.begin(), ignored.end(), Ordered(serialA, serialB));
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape == nullptr) return nullptr;
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObjectWrapper* wrapper, int childIndex) {
    // A compound's child comes with its own shape; a mesh's triangle does not.
    if (auto* c = static_cast<Collider*>(wrapper->getCollisionShape()->getUserPointer())) return c;
    return ColliderAt(wrapper->getCollisionObject(), childIndex);
}

std::uint64_t PhysicsWorld::SerialOf(const Collider& collider) {
    return collider.serial_;
}

bool PhysicsWorld::IsMoving(const Collider& collider) {
    return collider.character_ || collider.body_ != nullptr;
}

bool PhysicsWorld::IsDynamic(const Collider& collider) {
    return collider.body_ != nullptr && !collider.body_->isKinematic_;
}

void PhysicsWorld::Reset() {
    if (stateGone) return;
    State& s = S();
    if (s.simulation) Detail::DropAll(s);
    s.simulation.reset();
    s.ignored.clear();
    s.contacts.Clear();
    s.gravity = kDefaultGravity;
    s.queriesHitTriggers = true;
    s.rebuild.clear();
    s.freshColliders.clear();
    s.freshBodies.clear();
}

}  // namespace engine
