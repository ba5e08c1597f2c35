#pragma once
// What NavMesh::SamplePosition found: the nearest point of the navigation
// mesh and how far it lies from the point asked about.

#include "engine/math/mathf.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

struct NavMeshHit {
    // Infinite in every axis after a miss.
    Vector3 position{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    // Infinite after a miss.
    float distance = Mathf::Infinity;
    bool hit = false;
};

}  // namespace engine
