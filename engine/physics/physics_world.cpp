/*
 * Runs one Bullet world behind static entry points, which share a single state made on first use.
 * The world itself is built only when Get or EnsureSimulation asks for it, so code that merely
 * looks must cope with null. A step reads transforms in, simulates, writes poses back, then
 * gathers contacts and delivers callbacks, in that order. Ignored collider pairs are held in a
 * sorted list that is consulted while Bullet tests pairs. Once the state is destroyed at exit, a
 * flag turns the entry points that use it into no-ops or default answers.
 */
#include "engine/physics/physics_world.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <memory>

#include "engine/app/frame_steps.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/physics_world_state.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

const FrameStepRegistration kPhysicsStep(FrameStep::Physics,
                                         [] { PhysicsWorld::Step(Time::fixedDeltaTime()); });
const StaticReset kReset([] { PhysicsWorld::Reset(); });

// Bullet calls this for child pairs inside compounds, where the pair rules for whole objects
// cannot tell one collider from another. A child without a collider pointer is let through.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* first = static_cast<const Collider*>(a->getUserPointer());
    const auto* second = static_cast<const Collider*>(b->getUserPointer());
    if (first == nullptr || second == nullptr) return true;
    return !PhysicsWorld::IsIgnored(PhysicsWorld::SerialOf(*first),
                                    PhysicsWorld::SerialOf(*second));
}

// Visits the objects whose broadphase boxes overlap a given box and wakes the dynamic bodies among
// them. The excepted object is the one being moved, and is held by reference only for the length
// of one query.
class Waker final : public btBroadphaseAabbCallback {
public:
    explicit Waker(const btCollisionObject& except) : except_(except) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The upcast gives null for a collision object that is not a rigid body, such as a plain
        // collider object, which has no sleep to end.
        btRigidBody* body = btRigidBody::upcast(object);
        if (object != &except_ && body != nullptr && !body->isStaticOrKinematicObject())
            body->activate(true);
        // True keeps the walk going, so one match does not hide the others.
        return true;
    }

private:
    const btCollisionObject& except_;
};

// Undoes `stepping` whatever way the step ends.
struct SteppingScope {
    explicit SteppingScope(PhysicsWorld::Detail::State& s) : state(s) { state.stepping = true; }
    ~SteppingScope() { state.stepping = false; }
    // A copy's destructor would clear the flag while the step still runs.
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;
    PhysicsWorld::Detail::State& state;
};

}  // namespace

PhysicsWorld::Detail::State& PhysicsWorld::Detail::S() {
    static State state;
    return state;
}

// DropAll runs in the destructor body because the world and lists are still alive there; members
// are destroyed afterwards. Setting the flag last makes later calls, such as from components
// destroyed after this state, return early instead of touching it.
PhysicsWorld::Detail::State::~State() {
    if (simulation) DropAll(*this);
    stateGone = true;
}

PhysicsWorld::Detail::Simulation& PhysicsWorld::Detail::EnsureSimulation() {
    State& s = S();
    if (!s.simulation) {
        s.simulation = std::make_unique<Simulation>();
        Simulation& sim = *s.simulation;
        sim.world.setGravity(ToBullet(s.gravity));
        // Static colliders sleep and are refreshed only when they move.
        sim.world.setForceUpdateAllAabbs(false);
        // Bullet keeps only the raw pointer. The filter is the first member of Simulation, so it
        // is destroyed after the broadphase that uses it.
        sim.broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&sim.filter);
        // These two are Bullet globals, not part of the world, and stay set after a reset. The
        // function holds no pointer to the simulation, so that does no harm.
        gCompoundChildShapePairCallback = ChildPairAllowed;
        gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
    }
    return *s.simulation;
}

// Uses the object's current transform, so PlaceAlone calls it once before a move and once after to
// reach the bodies at both places.
void PhysicsWorld::Detail::WakeAround(Simulation& sim, const btCollisionObject& object) {
    if (object.getCollisionShape() == nullptr) return;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // Resting bodies may sit slightly apart, so the box grows on each side: a top at y = 1.0
    // reaches bodies whose boxes start at up to 1.05.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    Waker waker(object);
    sim.broadphase.aabbTest(low - margin, high + margin, waker);
}

void PhysicsWorld::Step(float deltaSeconds) {
    if (Detail::stateGone) return;
    Detail::State& s = Detail::S();
    // Callbacks are delivered inside the scope below, so a callback that asks for a step ends up
    // here.
    if (s.stepping) {
        Log::Error("The physics step was asked for while it was running; ignored");
        return;
    }
    if (!s.simulation || deltaSeconds <= 0) return;
    const SteppingScope scope(s);
    Detail::SyncIn(s, deltaSeconds);
    // Zero substeps makes Bullet advance exactly once by the given time, with no leftover carried
    // over. SyncIn has already scaled its damping by the same time.
    s.simulation->world.stepSimulation(deltaSeconds, 0, deltaSeconds);
    Detail::WriteBack(s);
    // Runs after WriteBack, so callbacks see transforms that match the finished step.
    s.contacts.Collect(s.simulation->dispatcher);
    s.contacts.Deliver();
}

btDiscreteDynamicsWorld* PhysicsWorld::ForQueries() {
    if (Detail::stateGone || !Detail::S().simulation) return nullptr;
    Detail::State& s = Detail::S();
    // Settle does not empty the fresh lists; SyncIn does. Each query before the next step
    // therefore picks up further moves of what has just joined.
    Detail::Settle(s);
    return &s.simulation->world;
}

btDiscreteDynamicsWorld* PhysicsWorld::Get() {
    if (Detail::stateGone) return nullptr;
    return &Detail::EnsureSimulation().world;
}

btDiscreteDynamicsWorld* PhysicsWorld::IfExists() {
    if (Detail::stateGone || !Detail::S().simulation) return nullptr;
    return &Detail::S().simulation->world;
}

void PhysicsWorld::Join(Collider& collider) {
    if (!Detail::stateGone) Detail::Join(collider);
}

void PhysicsWorld::Leave(Collider& collider) {
    if (!Detail::stateGone) Detail::Leave(collider);
}

void PhysicsWorld::Destroyed(Collider& collider) {
    if (Detail::stateGone) return;
    Detail::Leave(collider);
    // The serial may be on either side of a pair. Erasing keeps the rest in order, which the
    // binary searches need.
    std::erase_if(Detail::S().ignored, [&](const Detail::IgnoredPair& p) {
        return p.first == collider.serial_ || p.second == collider.serial_;
    });
}

void PhysicsWorld::Join(Rigidbody& body) {
    if (!Detail::stateGone) Detail::Join(body);
}

void PhysicsWorld::Leave(Rigidbody& body) {
    if (!Detail::stateGone) Detail::Leave(body, true);
}

void PhysicsWorld::Destroyed(Rigidbody& body) {
    if (!Detail::stateGone) Detail::Leave(body, false);
}

void PhysicsWorld::SettingsChanged(Rigidbody& rb) {
    if (Detail::stateGone || !rb.joined_) return;
    btDiscreteDynamicsWorld& world = Detail::S().simulation->world;
    btRigidBody& body = *rb.body_;
    // A body let go by its transform starts at rest, not at the speed it was moved.
    const bool wasKinematic = body.isKinematicObject();
    rb.velocity_ = wasKinematic ? Vector3::zero : FromBullet(body.getLinearVelocity());
    rb.angularVelocity_ = wasKinematic ? Vector3::zero : FromBullet(body.getAngularVelocity());
    world.removeRigidBody(&body);
    Detail::ApplySettings(rb);
    // The groups are explicit because Bullet's one-argument overload would put a kinematic body in
    // its static group.
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Moved(Collider& c) {
    if (Detail::stateGone || c.joined_ != Collider::Joined::Alone) return;
    // Recording the placement here lets the next PlaceAlone find nothing changed and return early.
    c.placed_ = c.PlacementNow();
    c.object_->setWorldTransform(ToBullet(c.placed_.position, c.placed_.rotation));
    // Needed because the world does not refresh all boxes by itself.
    Detail::S().simulation->world.updateSingleAabb(c.object_.get());
}

Vector3 PhysicsWorld::Gravity() {
    return Detail::stateGone ? Detail::kDefaultGravity : Detail::S().gravity;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (Detail::stateGone) return;
    Detail::State& s = Detail::S();
    // Kept even without a world, since EnsureSimulation applies it when it builds one.
    s.gravity = gravity;
    if (!s.simulation) return;
    // The world hands it to every body that uses gravity.
    s.simulation->world.setGravity(ToBullet(gravity));
    for (Rigidbody* rb : s.bodies) rb->body_->activate(true);
}

bool PhysicsWorld::QueriesHitTriggers() {
    return Detail::stateGone || Detail::S().queriesHitTriggers;
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    if (!Detail::stateGone) Detail::S().queriesHitTriggers = hit;
}

void PhysicsWorld::SetIgnored(const Collider& a, const Collider& b, bool ignore) {
    if (Detail::stateGone || &a == &b) return;
    Detail::State& s = Detail::S();
    // Ordering makes the call symmetric: serials 7 and 3 give the key (3, 7) whichever comes
    // first. Inserting at the lower bound keeps the list sorted, and the presence test keeps it
    // free of duplicates.
    const Detail::IgnoredPair key = Detail::Ordered(a.serial_, b.serial_);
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
    if (Detail::stateGone) return false;
    const auto& ignored = Detail::S().ignored;
    // Asked for many pairs during a step, so an empty list is answered without a search.
    return !ignored.empty() &&
           std::binary_search(ignored.begin(), ignored.end(), Detail::Ordered(serialA, serialB));
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape == nullptr) return nullptr;
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // With three children, indices 0 to 2 are valid and 3 or -1 gives null. For a shape that
        // is not a compound the index is not looked at.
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

// A character without a body counts as moving but not as dynamic, so IsDynamic can be false where
// this is true.
bool PhysicsWorld::IsMoving(const Collider& collider) {
    return collider.character_ || collider.body_ != nullptr;
}

bool PhysicsWorld::IsDynamic(const Collider& collider) {
    return collider.body_ != nullptr && !collider.body_->isKinematic_;
}

void PhysicsWorld::Reset() {
    if (Detail::stateGone) return;
    Detail::State& s = Detail::S();
    // Components must let go while the world still exists, so this comes before the simulation is
    // destroyed. Unlike at exit, stateGone stays false and a later Get builds a new world.
    if (s.simulation) Detail::DropAll(s);
    s.simulation.reset();
    s.ignored.clear();
    s.contacts.Clear();
    s.gravity = Detail::kDefaultGravity;
    s.queriesHitTriggers = true;
    s.rebuild.clear();
    s.freshColliders.clear();
    s.freshBodies.clear();
}

}  // namespace engine
