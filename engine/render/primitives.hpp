#pragma once
// Procedural meshes of the basic shapes, so that test scenes and sample
// content can be built before models exist. Each is a Mesh asset named after
// its shape, made the first time it is asked for after a reset:
//   Cube      1 x 1 x 1, centred
//   Plane     10 x 10 on x and z, facing up, 10 x 10 cells
//   Sphere    diameter 1
//   Capsule   diameter 1, 2 high along y
//   Cylinder  diameter 1, 2 high along y
// Normals point outwards, texture coordinates cover each face (or wrap once
// around a round shape).

#include <string_view>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

class GameObject;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane };

std::string_view ToString(PrimitiveType type);

class Primitives {
public:
    static Mesh& GetMesh(PrimitiveType type);
    // The white, opaque material primitives start with ("Default-Material").
    static Material& DefaultMaterial();

    // An object named after the shape with a MeshFilter holding its mesh and a
    // MeshRenderer drawing it with the default material.
    static GameObject& Create(PrimitiveType type, GameObject* parent = nullptr);
};

}  // namespace engine
