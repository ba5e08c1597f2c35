#pragma once
// The navigation mesh: the walkable ground of the loaded scene, baked from
// its geometry, with the nearest point on it and paths over it.
//
// What is baked: every collider that is enabled on an active object of the
// loaded scene and stands still (no Rigidbody on its object or above it,
// kinematic or not, since a moving one would leave the mesh behind; no
// trigger; no character controller), in the shape and pose physics gives it;
// and every NavMeshSource's mesh. Ground is walkable where it is flat enough
// (maxSlope), has the agent's height free above it and lies the agent's
// radius from every edge and wall; steps up to maxClimb join it. Objects kept
// across loads are not baked.
//
// When: at every scene load, after the scene's builder and before its
// creation callbacks, so those already find paths (with the default
// settings); and by Bake, which bakes the loaded scene's objects as they are
// now. Colliders added, moved or destroyed later change nothing until the next
// bake. The mesh is gone once a scene's objects are unloaded, at shutdown and
// at the engine reset.
//
// The mesh is plain data: it refers to no object, so nothing in it outlives
// what it was baked from. There is one area, Walkable (0); an area mask
// without its bit finds nothing.

#include "engine/math/vector3.hpp"
#include "engine/nav/nav_mesh_build_settings.hpp"
#include "engine/nav/nav_mesh_hit.hpp"
#include "engine/nav/nav_mesh_path.hpp"

namespace engine {

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;

    // The point of the mesh nearest to the source within maxDistance (which
    // may be infinite). A miss (nothing that near, no mesh, a negative
    // distance or one that is not a number) answers false with hit reset to a miss.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);

    // The shortest way from source to target. Both are first taken to the
    // mesh, from up to twice the agent's radius across and its height above
    // or below. Answers true with PathComplete, or with PathPartial when the
    // target lies on ground that cannot be reached; false with PathInvalid
    // and no corners when either end is off the mesh.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask,
                              NavMeshPath& path);

    // Bakes the loaded scene now, replacing the mesh. Settings that make no
    // sense (not positive, not finite, a slope outside 0..90) are logged
    // and keep the mesh as it was; so does a bake that fails.
    static void Bake(const NavMeshBuildSettings& settings = {});
};

}  // namespace engine
