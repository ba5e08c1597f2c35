#pragma once
// A mesh deformed by a skeleton of transforms. The game swaps its mesh,
// bones and materials when a character changes its look; the bones are the
// rig's own transforms, known to the game by their object names.

#include <vector>

#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    Ref<Mesh> sharedMesh;
    // One entry per bone the mesh was bound to, in the mesh's order; an
    // entry is null when the rig has no such bone (or it was destroyed).
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
};

}  // namespace engine
