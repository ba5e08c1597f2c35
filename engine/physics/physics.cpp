/*
 * Answers ray casts, shape casts and overlap tests against the Bullet world, and passes the
 * settings on to PhysicsWorld. A query builds a Filter, and for shapes a Bullet shape, then
 * CastRay or CastShape clips the distance to the world's extent and runs Bullet's test with a
 * collector. The collectors write into one shared list, which is sorted and then copied into the
 * caller's result. That list is cleared by the next query, so a pointer to it must not be kept.
 * Overlap tests are shape casts of length 0.
 */
#include "engine/physics/physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {

// Cast shapes thinner than this are taken at this size.
constexpr float kThinnest = 1e-4f;

struct Filter {
    LayerMask mask;
    bool triggers;

    // The layer is read from the object at the time of the query, so a layer change counts at
    // once.
    bool Accepts(const Collider& c) const {
        return mask.Contains(c.gameObject().layer) && (triggers || !c.isTrigger());
    }
};

Filter MakeFilter(LayerMask mask, QueryTriggerInteraction triggers) {
    const bool hit =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && PhysicsWorld::QueriesHitTriggers());
    return {mask, hit};
}

// A lone collider is judged before its shape is tested; a body's compound
// child by child, as its children may sit on different layers.
bool MayPass(const btBroadphaseProxy* proxy, const Filter& filter) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getCollisionShape()->isCompound()) return true;
    // -1 means "no child", the same value the collectors pass when Bullet gives no shape info. An
    // object without a collider is refused here.
    const Collider* c = PhysicsWorld::ColliderAt(object, -1);
    return c != nullptr && filter.Accepts(*c);
}

// One hit while a query runs. The fraction is a share of the clipped length that CastRay or
// CastShape hands back, not of the caller's maxDistance.
struct Found {
    Collider* collider;
    float fraction;
    Vector3 normal;
    Vector3 point;
    // Set for a collider touched at the start of a shape cast; Keep then never replaces that
    // entry.
    bool overlapping;
};

// Fractions are compared exactly, without tolerance. The serial decides ties, so the order doesn't
// depend on the order in which Bullet visits objects.
bool Before(const Found& a, const Found& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return PhysicsWorld::SerialOf(*a.collider) < PhysicsWorld::SerialOf(*b.collider);
}

// Keeps one hit per collider, its nearest.
void Keep(std::vector<Found>& found, const Found& hit) {
    for (Found& existing : found) {
        if (existing.collider != hit.collider) continue;
        // A collider met at 0.6, then 0.4, then 0.5 ends up at 0.4. A start overlap stays as it
        // is, since a sweep may report the same collider again and would replace its normal and
        // point.
        if (!existing.overlapping && Before(hit, existing)) existing = hit;
        return;
    }
    found.push_back(hit);
}

// Reused by every query; queries never run game code, so never nest.
std::vector<Found>& Scratch() {
    static std::vector<Found> found;
    found.clear();
    return found;
}

// Only the rotation is applied: a normal is a direction, so the object's position must not shift
// it.
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorld) {
    return inWorld ? normal : object->getWorldTransform().getBasis() * normal;
}

// Works in two ways: for all hits the ray keeps its full length and Keep gathers them; for the
// nearest hit the list holds at most one entry and the ray is shortened as hits come in.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const Filter& filter, bool all, Vector3 from, Vector3 to,
                 std::vector<Found>& found)
        : filter_(filter), all_(all), from_(from), to_(to), found_(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayPass(proxy, filter_); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorld) override {
        // For a compound Bullet puts the child's index into m_triangleIndex; for a triangle
        // surface the same field is a triangle number.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderAt(result.m_collisionObject, child);
        // Returning the unchanged fraction leaves the ray as long as it was, so a refused collider
        // doesn't hide what lies behind it.
        if (c == nullptr || !filter_.Accepts(*c)) return m_closestHitFraction;
        const Vector3 normal =
            FromBullet(WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, inWorld))
                .Normalized();
        const Found hit{c, result.m_hitFraction, normal,
                        Vector3::LerpUnclamped(from_, to_, result.m_hitFraction), false};
        // The base class's hasHit() looks at this member.
        m_collisionObject = result.m_collisionObject;
        if (all_) {
            Keep(found_, hit);
            return m_closestHitFraction;
        }
        if (found_.empty()) {
            found_.push_back(hit);
        } else if (Before(hit, found_.front())) {
            // The bound lies a hair above the best hit, so a hit let through may still be the
            // worse one; that is why Before is asked again. With the best at 0.5, another hit at
            // exactly 0.5 arrives here and wins if its collider was made earlier.
            found_.front() = hit;
        }
        // Just above the best, so that a later hit at the same distance still
        // comes here for the tie-break.
        m_closestHitFraction = std::nextafter(found_.front().fraction, 2.0f);
        return m_closestHitFraction;
    }

private:
    Filter filter_;
    bool all_;
    Vector3 from_;
    Vector3 to_;
    std::vector<Found>& found_;
};

// Colliders the probe overlaps where it stands.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const Filter& filter, const btCollisionObject& probe, Vector3 normal,
                     std::vector<Found>& found)
        : filter_(filter), probe_(probe), normal_(normal), found_(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayPass(proxy, filter_); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first,
                             int /*partFirst*/, int indexFirst,
                             const btCollisionObjectWrapper* second, int /*partSecond*/,
                             int indexSecond) override {
        // Bullet also makes contact points for shapes that are close but still apart; those have a
        // positive distance. Exactly 0 counts as touching.
        if (point.getDistance() > 0) return 0;
        // Bullet may put the probe on either side of the pair, so the side is found by address,
        // and the index and the point are taken from the other one.
        const bool probeFirst = first->getCollisionObject() == &probe_;
        Collider* c = PhysicsWorld::ColliderAt(probeFirst ? second : first,
                                               probeFirst ? indexSecond : indexFirst);
        if (c == nullptr || !filter_.Accepts(*c)) return 0;
        const btVector3& on = probeFirst ? point.m_positionWorldOnB : point.m_positionWorldOnA;
        // Fraction 0 becomes distance 0. Of several contact points with one collider the first is
        // kept. Bullet doesn't use the value returned below.
        Keep(found_, {c, 0.0f, normal_, FromBullet(on), true});
        return 0;
    }

private:
    Filter filter_;
    const btCollisionObject& probe_;
    Vector3 normal_;
    std::vector<Found>& found_;
};

// Gathers hits along a sweep without ever shortening it, so nearest-hit casts collect the full
// list too and take its front after the sort.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const Filter& filter, std::vector<Found>& found)
        : filter_(filter), found_(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayPass(proxy, filter_); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool inWorld) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderAt(result.m_hitCollisionObject, child);
        if (c == nullptr || !filter_.Accepts(*c)) return m_closestHitFraction;
        const Vector3 normal =
            FromBullet(WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, inWorld))
                .Normalized();
        // Despite its name m_hitPointLocal is in world space, so unlike the normal it needs no
        // conversion.
        Keep(found_, {c, result.m_hitFraction, normal, FromBullet(result.m_hitPointLocal), false});
        return m_closestHitFraction;
    }

private:
    Filter filter_;
    std::vector<Found>& found_;
};

// How far a query along the direction can find anything: up to where it
// leaves the box around everything in the world, so that an endless ray
// keeps single precision. False when it cannot meet that box at all.
bool ReachInWorld(btDiscreteDynamicsWorld& world, Vector3 origin, Vector3 direction,
                  float maxDistance, float inflate, float& reach) {
    btVector3 low, high;
    world.getBroadphase()->getBroadphaseAabb(low, high);
    // The box grows by the shape's reach, as a shape can touch something while its centre is still
    // outside, and by 1 more so that things on the edge aren't cut off.
    const btVector3 margin(inflate + 1.0f, inflate + 1.0f, inflate + 1.0f);
    low -= margin;
    high += margin;
    // The stretch from enter to leave is narrowed axis by axis. With a grown box from -11 to 11,
    // origin (-20,0,0), direction (1,0,0) and no distance limit, x gives 9 and 31, y and z give
    // nothing, and the reach is 31.
    float enter = 0.0f;
    float leave = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: dividing would be meaningless, so the origin either lies
        // between them or the box is never met.
        if (Mathf::Abs(d[axis]) < 1e-12f) {
            if (o[axis] < low[axis] || o[axis] > high[axis]) return false;
            continue;
        }
        float near = (low[axis] - o[axis]) / d[axis];
        float far = (high[axis] - o[axis]) / d[axis];
        // With a negative direction the high face is met first.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        // Also true for a box behind the origin, where leave is below 0, and for one that starts
        // beyond maxDistance.
        if (enter > leave) return false;
    }
    // Set on success only; CastShape relies on its length staying 0 otherwise.
    reach = leave;
    return true;
}

// The length must be the one handed back by the same cast: a fraction of 0.5 on a ray clipped to
// 31 is 15.5, whatever maxDistance was.
RaycastHit ToHit(const Found& found, float length) {
    RaycastHit hit;
    hit.distance = found.fraction * length;
    hit.point = found.point;
    hit.normal = found.normal;
    hit.collider = found.collider;
    return hit;
}

std::vector<RaycastHit> ToHits(const std::vector<Found>& found, float length) {
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const Found& f : found) hits.push_back(ToHit(f, length));
    return hits;
}

// The ray's hits, nearest first. Direction comes back normalised and length
// is what the fractions are of.
const std::vector<Found>* CastRay(Vector3 origin, Vector3& direction, float maxDistance,
                                  const Filter& filter, bool all, float& length) {
    btDiscreteDynamicsWorld* world = PhysicsWorld::ForQueries();
    const float magnitude = direction.Magnitude();
    // Written as a negated comparison so that a NaN distance is refused too. Callers treat null
    // like an empty list.
    if (world == nullptr || magnitude < 1e-6f || !(maxDistance > 0.0f)) return nullptr;
    direction = direction / magnitude;
    if (!ReachInWorld(*world, origin, direction, maxDistance, 0.0f, length) || length <= 0.0f)
        return nullptr;
    std::vector<Found>& found = Scratch();
    const Vector3 to = origin + direction * length;
    RayCollector collector(filter, all, origin, to, found);
    world->rayTest(ToBullet(origin), ToBullet(to), collector);
    std::sort(found.begin(), found.end(), Before);
    return &found;
}

// The shape's hits, nearest first: what it overlaps where it starts, then
// what it meets on the way.
const std::vector<Found>* CastShape(const btConvexShape& shape, float inflate, Vector3 origin,
                                    Quaternion rotation, Vector3& direction, float maxDistance,
                                    const Filter& filter, float& length) {
    btDiscreteDynamicsWorld* world = PhysicsWorld::ForQueries();
    // Unlike a ray, a cast of length 0 goes on, as it still finds what the shape overlaps.
    if (world == nullptr || !(maxDistance >= 0.0f)) return nullptr;
    const float magnitude = direction.Magnitude();
    // A direction too short to normalise becomes zero, which leaves just the overlap test.
    direction = magnitude < 1e-6f ? Vector3::zero : direction / magnitude;
    std::vector<Found>& found = Scratch();

    // A sweep misses what it starts in, so those come from a contact test.
    btCollisionObject probe;
    // The probe is never added to the world. It merely borrows the shape, which the caller keeps
    // alive; the setter wants it writable.
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(ToBullet(origin, rotation));
    OverlapCollector overlaps(filter, probe, -direction, found);
    world->contactTest(&probe, overlaps);

    length = 0.0f;
    if (direction != Vector3::zero && maxDistance > 0.0f &&
        ReachInWorld(*world, origin, direction, maxDistance, inflate, length) && length > 0.0f) {
        // Both collectors share one list, and the overlaps must be in it first so that Keep can
        // hold on to them.
        SweepCollector sweep(filter, found);
        // Bullet reports nothing useful for penetration it is allowed, so it is allowed none.
        world->convexSweepTest(&shape, ToBullet(origin, rotation),
                               ToBullet(origin + direction * length, rotation), sweep, 0.0f);
    }
    std::sort(found.begin(), found.end(), Before);
    return &found;
}

}  // namespace

Vector3 Physics::gravity() {
    return PhysicsWorld::Gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    PhysicsWorld::SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::SetQueriesHitTriggers(hit);
}

// The direction is taken by value because CastRay normalises it in place. On a miss, hit is left
// untouched.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    float length = 0;
    const auto* found =
        CastRay(origin, direction, maxDistance, MakeFilter(layerMask, triggers), false, length);
    if (found == nullptr || found->empty()) return false;
    hit = ToHit(found->front(), length);
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggerInteraction triggers) {
    float length = 0;
    const auto* found =
        CastRay(origin, direction, maxDistance, MakeFilter(layerMask, triggers), true, length);
    if (found == nullptr) return {};
    return ToHits(*found, length);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    // A radius of 0 or below becomes 1e-4, so the query acts almost like a point.
    const btSphereShape sphere(std::max(radius, kThinnest));
    float length = 0;
    const auto* found = CastShape(sphere, radius, origin, Quaternion::identity, direction,
                                  maxDistance, MakeFilter(layerMask, triggers), length);
    if (found == nullptr || found->empty()) return false;
    hit = ToHit(found->front(), length);
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, LayerMask layerMask,
                                               QueryTriggerInteraction triggers) {
    const btSphereShape sphere(std::max(radius, kThinnest));
    float length = 0;
    const auto* found = CastShape(sphere, radius, origin, Quaternion::identity, direction,
                                  maxDistance, MakeFilter(layerMask, triggers), length);
    if (found == nullptr) return {};
    return ToHits(*found, length);
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance,
                                            LayerMask layerMask, QueryTriggerInteraction triggers) {
    const Vector3 half{std::max(Mathf::Abs(halfExtents.x), kThinnest),
                       std::max(Mathf::Abs(halfExtents.y), kThinnest),
                       std::max(Mathf::Abs(halfExtents.z), kThinnest)};
    btBoxShape box(ToBullet(half));
    // Bullet's box keeps its margin inside the half extents, so the margin must be smaller than
    // the thinnest one. Half extents (1,1,1) give 0.04, and (1,1,0.02) give 0.01.
    box.setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    float length = 0;
    // The distance from centre to corner covers the box however it is turned: half extents (3,4,0)
    // reach 5.
    const auto* found = CastShape(box, half.Magnitude(), center, orientation, direction,
                                  maxDistance, MakeFilter(layerMask, triggers), length);
    if (found == nullptr) return {};
    return ToHits(*found, length);
}

bool Physics::CheckSphere(Vector3 position, float radius, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
    const btSphereShape sphere(std::max(radius, kThinnest));
    // A variable, because CastShape takes the direction by writable reference. Zero direction and
    // zero distance skip the sweep.
    Vector3 none = Vector3::zero;
    float length = 0;
    const auto* found = CastShape(sphere, radius, position, Quaternion::identity, none, 0.0f,
                                  MakeFilter(layerMask, triggers), length);
    return found != nullptr && !found->empty();
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    const btSphereShape sphere(std::max(radius, kThinnest));
    Vector3 none = Vector3::zero;
    float length = 0;
    const auto* found = CastShape(sphere, radius, position, Quaternion::identity, none, 0.0f,
                                  MakeFilter(layerMask, triggers), length);
    std::vector<Collider*> colliders;
    if (found == nullptr) return colliders;
    colliders.reserve(found->size());
    // The fractions are all 0 here, so the sort has already put the colliders in the order of
    // their serials.
    for (const Found& f : *found) colliders.push_back(f.collider);
    return colliders;
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld::SetIgnored(a, b, ignore);
}

}  // namespace engine
