/*
 * Turns the contacts Bullet holds after a step into enter, stay and exit calls on behaviours.
 * Collect gathers touching points, sorts them by the serials of the two colliders, groups them
 * into pairs and compares those with the pairs of the collect before; Deliver then plays the
 * resulting events to both sides. Pairs refer to their points by index ranges in touches_, so
 * Deliver has to run before the next Collect overwrites it.
 */
#include "engine/physics/contact_tracker.hpp"

#include <algorithm>

#include "engine/object/game_object.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

namespace {

// Bullet keeps points a little apart in its manifolds; only a point where the
// shapes meet counts as touching.
constexpr float kTouching = 0.0f;

// Trigger is part of the key, so a pair that turns from collision to trigger ends as one and
// begins as the other, the exit first because false sorts before true.
template <class A, class B>
bool KeyLess(const A& a, const B& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second != b.second) return a.second < b.second;
    return a.trigger < b.trigger;
}

template <class A, class B>
bool SameKey(const A& a, const B& b) {
    return a.first == b.first && a.second == b.second && a.trigger == b.trigger;
}

// Listed as Refs before the first call, because a callback may destroy behaviours still waiting
// their turn.
void CollectBehaviours(GameObject& object, std::vector<Ref<Behaviour>>& out) {
    for (int i = 0; i < object.componentCount(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(&object.GetComponentAt(i))) out.emplace_back(b);
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
    touches_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > kTouching) continue;
            Collider* a = PhysicsWorld::ColliderAt(manifold->getBody0(), point.m_index0);
            Collider* b = PhysicsWorld::ColliderAt(manifold->getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr || a == b) continue;
            const bool trigger = a->isTrigger() || b->isTrigger();
            if (!trigger && !PhysicsWorld::IsDynamic(*a) && !PhysicsWorld::IsDynamic(*b)) continue;
            // Bullet's normal points from the second body to the first.
            Vector3 normal = FromBullet(point.m_normalWorldOnB);
            // The lower serial goes first whichever way Bullet lists the bodies, so a pair keeps
            // its key from step to step; the normal is turned to keep pointing from second to
            // first.
            if (PhysicsWorld::SerialOf(*a) > PhysicsWorld::SerialOf(*b)) {
                std::swap(a, b);
                normal = -normal;
            }
            touches_.push_back(
                {PhysicsWorld::SerialOf(*a), PhysicsWorld::SerialOf(*b), trigger, touches_.size(),
                 Ref<Collider>(a), Ref<Collider>(b),
                 FromBullet((point.m_positionWorldOnA + point.m_positionWorldOnB) * btScalar(0.5)),
                 normal, point.getDistance()});
        }
    }
    // std::sort may reorder equals, so order keeps a pair's points in the sequence Bullet gave
    // them.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) {
        if (!SameKey(a, b)) return KeyLess(a, b);
        return a.order < b.order;
    });

    current_.clear();
    // Equal keys now lie side by side: points of pairs A, A, B give A the range 0 to 2 and B 2 to
    // 3, ends excluded.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const Touch& t = touches_[i];
        if (!current_.empty() && SameKey(current_.back(), t)) {
            current_.back().touchEnd = i + 1;
            continue;
        }
        current_.push_back(
            {t.first, t.second, t.trigger, t.firstCollider, t.secondCollider, i, i + 1});
    }

    events_.clear();
    std::size_t was = 0;
    std::size_t now = 0;
    // Walks two lists sorted by the same key: before A, B and now B, C gives exit A, stay B, enter
    // C.
    while (was < previous_.size() || now < current_.size()) {
        if (now == current_.size() ||
            (was < previous_.size() && KeyLess(previous_[was], current_[now]))) {
            Pair ended = previous_[was++];
            // Its range points into the touches of the previous step, which are gone, so it is
            // emptied.
            ended.touchBegin = ended.touchEnd = 0;
            events_.push_back({Phase::Exit, ended});
        } else if (was == previous_.size() || KeyLess(current_[now], previous_[was])) {
            events_.push_back({Phase::Enter, current_[now++]});
        } else {
            events_.push_back({Phase::Stay, current_[now++]});
            ++was;
        }
    }
    previous_.swap(current_);
}

// Callbacks run while events_ is being walked, so neither Collect nor Clear may be called from
// within one.
void ContactTracker::Deliver() {
    for (const Event& event : events_) {
        DeliverSide(event, true);
        DeliverSide(event, false);
    }
}

void ContactTracker::DeliverSide(const Event& event, bool firstSide) {
    const Pair& pair = event.pair;
    const Ref<Collider>& selfRef = firstSide ? pair.firstCollider : pair.secondCollider;
    const Ref<Collider>& otherRef = firstSide ? pair.secondCollider : pair.firstCollider;
    Collider* self = selfRef.Get();
    if (self == nullptr || otherRef.Get() == nullptr) return;
    GameObject& object = self->gameObject();
    if (!object.activeInHierarchy()) return;

    targets_.clear();
    CollectBehaviours(object, targets_);
    // A body on another object hears too; on the same object its behaviours are already listed.
    if (Rigidbody* body = self->attachedRigidbody();
        body != nullptr && &body->gameObject() != &object)
        CollectBehaviours(body->gameObject(), targets_);

    if (!pair.trigger) {
        collision_.collider = otherRef;
        collision_.contacts.clear();
        for (std::size_t i = pair.touchBegin; i < pair.touchEnd; ++i) {
            const Touch& t = touches_[i];
            collision_.contacts.push_back(
                {t.point, firstSide ? t.normal : -t.normal, t.separation, selfRef, otherRef});
        }
    }

    for (const Ref<Behaviour>& target : targets_) {
        Behaviour* behaviour = target.Get();
        if (behaviour == nullptr) continue;
        Collider* other = otherRef.Get();
        // An earlier callback destroyed one side: the pair says nothing more.
        if (other == nullptr || selfRef.Get() == nullptr) return;
        // Asked again for each target, as a callback before may have deactivated its object; the
        // body's object can still be active, so the loop goes on.
        if (!behaviour->gameObject().activeInHierarchy()) continue;
        if (pair.trigger) {
            switch (event.phase) {
                case Phase::Enter:
                    behaviour->OnTriggerEnter(*other);
                    break;
                case Phase::Stay:
                    behaviour->OnTriggerStay(*other);
                    break;
                case Phase::Exit:
                    behaviour->OnTriggerExit(*other);
                    break;
            }
        } else {
            switch (event.phase) {
                case Phase::Enter:
                    behaviour->OnCollisionEnter(collision_);
                    break;
                case Phase::Stay:
                    behaviour->OnCollisionStay(collision_);
                    break;
                case Phase::Exit:
                    behaviour->OnCollisionExit(collision_);
                    break;
            }
        }
    }
}

// Forgets the pairs without exits, so whatever still touches at the next Collect enters anew.
void ContactTracker::Clear() {
    touches_.clear();
    current_.clear();
    previous_.clear();
    events_.clear();
    targets_.clear();
    collision_ = {};
}

}  // namespace engine
