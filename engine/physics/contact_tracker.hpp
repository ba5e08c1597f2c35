#pragma once
// Engine-internal: the touching pairs of one physics step compared with the
// last step's, and the enter, stay and exit callbacks that follow.
//
// Order: pairs are called in the order their colliders were made (the pair
// of the two earliest-made first); of one pair, the earlier-made collider's
// side hears first, then the other. A side's callbacks go to every behaviour
// (enabled or not) of the collider's object, then of its body's object when
// that is another one. A side whose object is inactive hears nothing.
//
// Ending: a pair ends when the shapes stop touching, or when a collider
// leaves the world (disabled, its object deactivated): at the next step both
// sides still active hear the exit, the one that left included if only the
// collider was disabled. A destroyed collider hears nothing, and the other
// side hears no exit for it, as there is no collider left to pass.
//
// Safety: the pairs are kept as Refs and every call is made only while both
// colliders and the called behaviour are alive, so a callback may destroy
// either side at once, add or remove colliders and bodies, or move things;
// what it changes shows from the next step on. Steady steps allocate nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/physics/collision.hpp"

class btDispatcher;

namespace engine {

class Behaviour;
class Collider;

class ContactTracker {
public:
    // Reads the touching pairs out of Bullet's contact manifolds.
    void Collect(btDispatcher& dispatcher);
    void Deliver();
    void Clear();

private:
    struct Touch {
        std::uint64_t first;
        std::uint64_t second;
        bool trigger;
        std::size_t order;
        Ref<Collider> firstCollider;
        Ref<Collider> secondCollider;
        Vector3 point;
        Vector3 normal;  // pushes the first collider away from the second
        float separation;
    };
    struct Pair {
        std::uint64_t first;
        std::uint64_t second;
        bool trigger;
        Ref<Collider> firstCollider;
        Ref<Collider> secondCollider;
        std::size_t touchBegin;
        std::size_t touchEnd;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        Pair pair;
    };

    void DeliverSide(const Event& event, bool firstSide);

    std::vector<Touch> touches_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Event> events_;
    // Scratch of one delivery.
    std::vector<Ref<Behaviour>> targets_;
    Collision collision_;
};

}  // namespace engine
