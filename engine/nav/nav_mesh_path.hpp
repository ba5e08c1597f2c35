#pragma once
// A path over the navigation mesh, as NavMesh::CalculatePath leaves it: the
// points where it turns, from its start to its end. Kept by the caller and
// reused, so a path calculated again reuses its storage.

#include <vector>

#include "engine/math/vector3.hpp"

namespace engine {

enum class NavMeshPathStatus {
    // The path reaches the target.
    PathComplete = 0,
    // The target cannot be reached: the path ends at the reachable point nearest to it.
    PathPartial = 1,
    // No path: no corners.
    PathInvalid = 2,
};

struct NavMeshPath {
    // The start, every turn, then the end; each on the mesh.
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
