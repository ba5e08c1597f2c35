#pragma once
// Draws the mesh of the object's MeshFilter where the object is, each
// sub-mesh with the material of the same index (a sub-mesh without one is
// not drawn).

#include "engine/render/renderer.hpp"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
};

}  // namespace engine
