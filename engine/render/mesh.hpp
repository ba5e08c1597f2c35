#pragma once
// A mesh as content: a named asset that renderers share. Drawing it is the
// front end's business; its points and triangles are what a mesh collider is
// built from.

#include <vector>

#include "engine/assets/asset.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class Mesh : public Asset {
public:
    using Asset::Asset;

    std::vector<Vector3> vertices;
    // Three indices into vertices per triangle.
    std::vector<int> triangles;
};

}  // namespace engine
