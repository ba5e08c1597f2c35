#pragma once
// Marks a mesh as ground for the navigation mesh, for geometry that has no
// collider: the mesh is baked where its object stands, with the object's
// scale. A triangle is walkable where its front face (corners clockwise
// seen from the front) looks up no steeper than the bake's maxSlope; other
// triangles only block. Colliders need no mark (nav_mesh.hpp).

#include "engine/object/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

class NavMeshSource : public Component {
public:
    // Read at each bake; null bakes nothing.
    Ref<Mesh> sharedMesh;
};

}  // namespace engine
