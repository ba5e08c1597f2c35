#pragma once
// Engine-internal: the triangle soup a navigation mesh is baked from, in
// world space, gathered from a scene's static colliders and NavMeshSources
// (nav_mesh.hpp says which). Every triangle faces out of its solid (corners
// clockwise seen from outside), which is how the bake tells ground from
// ceilings.

#include <vector>

#include "engine/math/bounds.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class Scene;

class NavGeometry {
public:
    static NavGeometry FromScene(const Scene& scene);

    // A box of the given half size around its centre, turned by rotation.
    void AddBox(Vector3 center, Quaternion rotation, Vector3 halfSize);
    // A capsule around the segment ab; a sphere when a and b meet.
    void AddCapsule(Vector3 a, Vector3 b, float radius);
    // A triangle as wound; one with a corner that is not finite is left out.
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);

    bool empty() const { return triangles.empty(); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Only meaningful when not empty.
    Bounds bounds() const { return bounds_; }

    // x, y, z per vertex, and three vertex indices per triangle, as the baker reads them.
    std::vector<float> vertices;
    std::vector<int> triangles;

private:
    // Wound so that its face looks away from inside.
    void AddOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 inside);

    Bounds bounds_;
};

}  // namespace engine
