/*
 * Walks an upright capsule through the world by asking Bullet what it would hit, not by forces.
 * Move cuts the motion into pieces and runs them through MovePiece, which sweeps up, slides across
 * with SlideAcross and sweeps down, stopping a skin short of what it meets. Sweep and GroundAt do
 * the asking, with MoverSweep and MoverRay picking which hits count. The capsule's centre is
 * carried in a local until the end, when Move writes the transform, velocity_ and collisionFlags_;
 * until then these hold the state from before the call.
 */
#include "engine/physics/character_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log/log.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/capsule_math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

constexpr int kSlides = 4;
constexpr int kMostPieces = 8;
// Moves shorter than this count as no move, which also keeps the divisions by length away from
// zero.
constexpr float kShortest = 1e-6f;

bool InTheWay(const Collider& c, const Transform& owner) {
    return !c.isTrigger() && !c.transform().IsChildOf(owner);
}

// The nearest solid thing in the capsule's way, not counting what it leaves.
class MoverSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    MoverSweep(const btCollisionObject* self, const Transform& owner, Vector3 direction)
        : self_(self), owner_(owner), direction_(direction) {}

    // Overriding this replaces Bullet's own group and mask test. A compound is let through whole,
    // since its children may belong to different colliders; addSingleResult judges the one that
    // was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The capsule's own Bullet object is not moved along during a Move, so later sweeps could
        // run into it.
        if (object == self_) return false;
        if (object->getCollisionShape()->isCompound()) return true;
        const Collider* c = PhysicsWorld::ColliderAt(object, -1);
        return c != nullptr && InTheWay(*c, owner_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool inWorld) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* c = PhysicsWorld::ColliderAt(result.m_hitCollisionObject, child);
        if (c == nullptr || !InTheWay(*c, owner_)) return m_closestHitFraction;
        btVector3 normal = result.m_hitNormalLocal;
        if (!inWorld) normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
        // The normal faces the capsule, so a sweep straight down onto a floor gives -1 and is
        // kept, while one along that floor gives 0 and is dropped.
        const Vector3 n = FromBullet(normal).Normalized();
        // Touching something it moves away from or along is no obstacle.
        if (Vector3::Dot(n, direction_) > -1e-3f) return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            normal_ = n;
            point_ = FromBullet(result.m_hitPointLocal);
            hit_ = true;
        }
        return m_closestHitFraction;
    }

    bool hit_ = false;
    Vector3 normal_;
    Vector3 point_;

private:
    const btCollisionObject* self_;
    const Transform& owner_;
    Vector3 direction_;
};

class MoverRay final : public btCollisionWorld::RayResultCallback {
public:
    explicit MoverRay(const Transform& owner) : owner_(owner) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getCollisionShape()->isCompound()) return true;
        const Collider* c = PhysicsWorld::ColliderAt(object, -1);
        return c != nullptr && InTheWay(*c, owner_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorld) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* c = PhysicsWorld::ColliderAt(result.m_collisionObject, child);
        if (c == nullptr || !InTheWay(*c, owner_)) return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            // hasHit() reads this pointer; without it GroundAt would take every ray for a miss.
            m_collisionObject = result.m_collisionObject;
            btVector3 normal = result.m_hitNormalLocal;
            if (!inWorld)
                normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
            normal_ = FromBullet(normal).Normalized();
        }
        return m_closestHitFraction;
    }

    Vector3 normal_;

private:
    const Transform& owner_;
};

}  // namespace

CharacterController::CharacterController() {
    character_ = true;
}

CharacterController::CharacterController(const CharacterController& other)
    : Collider(other),
      slopeLimit(other.slopeLimit),
      stepOffset(other.stepOffset),
      skinWidth(other.skinWidth),
      center_(other.center_),
      radius_(other.radius_),
      height_(other.height_) {}

void CharacterController::SetCenter(Vector3 center) {
    Reshape([&] { center_ = center; });
}

void CharacterController::SetRadius(float radius) {
    Reshape([&] { radius_ = std::max(radius, 1e-3f); });
}

void CharacterController::SetHeight(float height) {
    Reshape([&] { height_ = height; });
}

// From the centre to the middle of a round end: height 2 and radius 0.5 give 0.5. A height below
// twice the radius gives 0 and the capsule becomes a sphere, so SetHeight can store its value
// unchecked.
float CharacterController::HalfSegment() const {
    return std::max(0.0f, height_ * 0.5f - radius_);
}

// The offset is turned but not scaled: center (0, 1, 0) on an unrotated object scaled by 2 still
// lies 1 above its position.
Collider::Placement CharacterController::PlacementNow() const {
    const Transform& t = transform();
    return {t.position() + t.rotation() * center_, Quaternion::identity, Vector3::one};
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(Vector3 /*scale*/,
                                                                  bool /*forBody*/) const {
    // Bullet takes the height without the round ends, so the defaults pass 1 for a capsule 2 tall.
    // Sweep casts this shape to a convex one, so it has to stay convex.
    return std::make_unique<btCapsuleShape>(radius_, 2.0f * HalfSegment());
}

Bounds CharacterController::bounds() const {
    const Vector3 middle = PlacementNow().position;
    const Vector3 half = Vector3::up * HalfSegment();
    return CapsuleBounds(middle - half, middle + half, radius_);
}

Vector3 CharacterController::ClosestPoint(Vector3 position) const {
    const Vector3 middle = PlacementNow().position;
    const Vector3 half = Vector3::up * HalfSegment();
    return CapsuleClosestPoint(middle - half, middle + half, radius_, position);
}

CharacterController::Contact CharacterController::Sweep(Vector3 from, Vector3 displacement) const {
    Contact contact;
    const float length = displacement.Magnitude();
    btDiscreteDynamicsWorld* world = PhysicsWorld::IfExists();
    if (length < kShortest || world == nullptr || !shape_) return contact;
    MoverSweep sweep(object_.get(), transform(), displacement / length);
    // Bullet reports nothing useful for penetration it is allowed, so it is allowed none.
    world->convexSweepTest(static_cast<const btConvexShape*>(shape_.get()),
                           ToBullet(from, Quaternion::identity),
                           ToBullet(from + displacement, Quaternion::identity), sweep, 0.0f);
    if (!sweep.hit_) return contact;
    contact.hit = true;
    contact.distance = sweep.m_closestHitFraction * length;
    contact.normal = sweep.normal_;
    contact.point = sweep.point_;
    return contact;
}

CharacterController::Ground CharacterController::GroundAt(Vector3 centre,
                                                          const Contact& contact) const {
    Ground ground{true, contact.normal, contact.point.y};
    btDiscreteDynamicsWorld* world = PhysicsWorld::IfExists();
    if (world == nullptr) return ground;
    // A short ray down just beyond the contact, away from the capsule's axis:
    // on an edge it lands on the top face, on a slope on the slope.
    const Vector3 outward =
        Vector3(contact.point.x - centre.x, 0.0f, contact.point.z - centre.z).Normalized();
    const Vector3 from = contact.point + outward * 0.02f + Vector3::up * 0.1f;
    const Vector3 to = from + Vector3::down * 0.2f;
    MoverRay ray(transform());
    world->rayTest(ToBullet(from), ToBullet(to), ray);
    if (ray.hasHit()) {
        ground.normal = ray.normal_;
        // The ray spans 0.1 above to 0.1 below the contact: with the contact at height 1, a
        // fraction of 0.25 gives 1.05.
        ground.height = Mathf::Lerp(from.y, to.y, ray.m_closestHitFraction);
    }
    return ground;
}

float CharacterController::StopShort(const Contact& contact, Vector3 direction,
                                     float length) const {
    // Back off along the way it came so that a skin is left along the normal.
    const float facing = std::max(-Vector3::Dot(contact.normal, direction), 0.1f);
    // With a skin of 0.08 and a contact 0.5 away, a head-on move may go 0.42; at facing 0.5 the
    // skin costs 0.16 and it may go 0.34. The 0.1 above limits that cost to ten skins. Clamping to
    // 0 means a capsule already inside the skin waits rather than being pushed back.
    return Mathf::Clamp(contact.distance - skinWidth / facing, 0.0f, length);
}

float CharacterController::Lift() const {
    // The capsule rests a skin above the ground, so the lift leaves that out.
    return std::max(0.0f, stepOffset - skinWidth);
}

// Splits only when there is a lift to split for. With the defaults the lift is 0.22 and tan 45 is
// 1, so a move of 0.5 makes ceil(2.27) = 3 pieces.
int CharacterController::PiecesFor(float acrossLength) const {
    const float lift = Lift();
    if (lift <= 0.0f || acrossLength <= 0.0f) return 1;
    // Each piece must be short enough that the lift clears the steepest walkable slope over it.
    const float tangent = std::tan(Mathf::Clamp(slopeLimit, 1.0f, 89.0f) * Mathf::Deg2Rad);
    const float piece = std::max(lift / tangent, 0.05f);
    return std::clamp(static_cast<int>(std::ceil(acrossLength / piece)), 1, kMostPieces);
}

Vector3 CharacterController::SlideAcross(Vector3 from, Vector3 across,
                                         CollisionFlags& flags) const {
    Vector3 at = from;
    Vector3 remaining = across;
    for (int i = 0; i < kSlides; ++i) {
        const float length = remaining.Magnitude();
        if (length < kShortest) break;
        const Vector3 direction = remaining / length;
        // A skin further than the move, so that it never ends closer than that.
        const Contact contact = Sweep(at, direction * (length + skinWidth));
        const float travel = contact.hit ? StopShort(contact, direction, length) : length;
        at += direction * travel;
        if (!contact.hit || travel >= length) break;
        flags = flags | CollisionFlags::Sides;
        // Across, everything is a wall: climbing is the lift's business.
        const Vector3 wall = Vector3(contact.normal.x, 0.0f, contact.normal.z).Normalized();
        if (wall.SqrMagnitude() < 0.5f) break;
        const Vector3 left = direction * (length - travel);
        // Takes out the part that goes into the wall: (1, 0, 1) left against a wall facing (-1, 0,
        // 0) becomes (0, 0, 1).
        remaining = left - wall * Vector3::Dot(left, wall);
        remaining.y = 0.0f;
        // In a corner the slide can turn back on the asked direction; stopping keeps the capsule
        // from bouncing between two walls.
        if (Vector3::Dot(remaining, across) <= 0.0f) break;
    }
    return at;
}

Vector3 CharacterController::MovePiece(Vector3 from, Vector3 across, float vertical, bool lift,
                                       CollisionFlags& flags, Ground& ground) const {
    Vector3 at = from;
    const float liftWanted = lift ? Lift() : 0.0f;
    const float rise = liftWanted + std::max(vertical, 0.0f);
    float lifted = 0.0f;
    if (rise > 0.0f) {
        const Contact up = Sweep(at, Vector3::up * (rise + skinWidth));
        const float travel = up.hit ? StopShort(up, Vector3::up, rise) : rise;
        // A ceiling that merely cuts the lift short is no touch unless upward motion was asked
        // for.
        if (up.hit && travel < rise && vertical > 0.0f) flags = flags | CollisionFlags::Above;
        at.y += travel;
        // Remembers how much of the rise was lift, since that has to be given back on the way
        // down. A wanted lift of 0.22 with 0.1 upward rises 0.32 and gives back 0.22, leaving the
        // 0.1.
        lifted = std::min(travel, liftWanted);
    }
    at = SlideAcross(at, across, flags);
    const float fall = lifted + std::max(-vertical, 0.0f);
    // Probes a skin further, so that a capsule resting a skin above the ground stays on it.
    const Contact down = Sweep(at, Vector3::down * (fall + 2.0f * skinWidth));
    if (down.hit) {
        // The sweep reaches two skins past the fall and the stop takes one back, so the capsule
        // may drop up to a skin further than asked to settle on ground. Resting 0.08 above a floor
        // with no fall, it meets the floor at 0.08 and moves 0.
        at.y -= StopShort(down, Vector3::down, fall + skinWidth);
        ground = GroundAt(at, down);
    } else {
        at.y -= fall;
        ground = Ground{};
    }
    return at;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled() || !object_) {
        Log::Warning("Move was called on a character controller that is not active; it stays put",
                     this);
        return CollisionFlags::None;
    }
    PhysicsWorld::ForQueries();
    const Vector3 start = PlacementNow().position;
    const Vector3 across{motion.x, 0.0f, motion.z};
    const float acrossLength = across.Magnitude();
    const int pieces = PiecesFor(acrossLength);
    const Vector3 pieceAcross = across / static_cast<float>(pieces);
    const float pieceUp = motion.y / static_cast<float>(pieces);

    Vector3 at = start;
    CollisionFlags touched = CollisionFlags::None;
    bool grounded = false;
    const float toFeet = HalfSegment() + radius_;
    for (int i = 0; i < pieces; ++i) {
        CollisionFlags flags = CollisionFlags::None;
        Ground ground;
        Vector3 next = at;
        bool stepped = false;
        if (Lift() > 0.0f && acrossLength > kShortest) {
            // Tried with the lift first; at stays put until a result is accepted, so the second
            // try starts from the same place.
            next = MovePiece(at, pieceAcross, pieceUp, true, flags, ground);
            // A lift is no step when it ends higher up on ground too steep to
            // stand on, or on ground more than a step above where it stood.
            const bool rose = next.y > at.y + 1e-4f;
            // Takes the ground to be a skin below the feet: centre 1.08, half height 1 and skin
            // 0.08 give 0, so with the default step ground at 0.3 is accepted and at 0.31 refused.
            const float stoodOn = at.y - toFeet - skinWidth;
            stepped = !ground.found ||
                      (!(rose && Vector3::Angle(ground.normal, Vector3::up) > slopeLimit) &&
                       ground.height <= stoodOn + stepOffset + 1e-3f);
        }
        if (!stepped) {
            // The refused try's touches must not be reported; ground needs no reset, as MovePiece
            // sets it on both paths.
            flags = CollisionFlags::None;
            next = MovePiece(at, pieceAcross, pieceUp, false, flags, ground);
        }
        at = next;
        touched = touched | flags;
        // Touches add up over the pieces, but standing is decided by the last one.
        grounded = ground.found;
    }
    if (grounded) touched = touched | CollisionFlags::Below;

    const Vector3 moved = at - start;
    Transform& t = transform();
    t.SetPosition(t.position() + moved);
    const float dt = Time::deltaTime();
    // What was really covered, so pushing against a wall reads as slow; a frame time of 0 gives
    // zero rather than a division by it.
    velocity_ = dt > 0.0f ? moved / dt : Vector3::zero;
    collisionFlags_ = touched;
    PhysicsWorld::Moved(*this);
    return touched;
}

}  // namespace engine
