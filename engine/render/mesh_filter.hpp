#pragma once
// Holds the mesh that the object's MeshRenderer draws.

#include "engine/object/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

class MeshFilter : public Component {
public:
    Ref<Mesh> sharedMesh;
};

}  // namespace engine
