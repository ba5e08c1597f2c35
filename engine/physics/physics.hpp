#pragma once
// Physics: the world's settings and its queries. Every query takes a 32-bit
// mask of GameObject layers and a trigger choice; hits come back nearest
// first, ties in the order the colliders were made, one hit per collider.
//
// Queries see colliders where the last physics step placed them; one that
// joined the world since is found where its object is at the query (so one
// made and then placed is found there at once). A ray that starts inside a
// collider does not hit it. A sphere or box cast reports each collider it
// overlaps where it starts with distance 0, the normal against the cast
// direction and a point where they touch; a cast of length 0 finds exactly those.

#include <vector>

#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/layers.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace engine {

class Collider;

enum class QueryTriggerInteraction {
    // Physics::queriesHitTriggers decides (true unless changed).
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers{~(1u << 2)};
    static constexpr LayerMask AllLayers{~0u};

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    // What QueryTriggerInteraction::UseGlobal means; true at start.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The nearest hit along the ray. A zero direction or a negative distance hits nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        LayerMask layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A sphere swept from origin along direction.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity,
                           LayerMask layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        Vector3 origin, float radius, Vector3 direction, float maxDistance = Mathf::Infinity,
        LayerMask layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A box of the given half extents, turned by orientation, swept from center.
    static std::vector<RaycastHit> BoxCastAll(
        Vector3 center, Vector3 halfExtents, Vector3 direction,
        Quaternion orientation = Quaternion::identity, float maxDistance = Mathf::Infinity,
        LayerMask layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether any collider touches or lies inside the sphere.
    static bool CheckSphere(Vector3 position, float radius, LayerMask layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every such collider, in the order they were made.
    static std::vector<Collider*> OverlapSphere(
        Vector3 position, float radius, LayerMask layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The two colliders pass through each other and report no contact, for as
    // long as both exist (enabling and disabling them keeps it).
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
};

}  // namespace engine
