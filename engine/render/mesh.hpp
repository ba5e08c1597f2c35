#pragma once
// A mesh as content: a named asset that renderers share. Its points and
// triangles are what a mesh collider is built from; with its normals, texture
// coordinates and sub-meshes they are what the front end draws.
//
// The front end reads the geometry the first time it draws the mesh; a mesh
// whose geometry changes after that calls MarkChanged so it is read again.

#include <cstdint>
#include <vector>

#include "engine/assets/asset.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

// A run of `triangles` drawn with one material: the sub-mesh at index i is
// drawn with the renderer's material i.
struct SubMesh {
    int indexStart = 0;
    int indexCount = 0;
};

class Mesh : public Asset {
public:
    using Asset::Asset;

    std::vector<Vector3> vertices;
    // One per vertex, or none (the mesh is then lit by the ambient light only).
    std::vector<Vector3> normals;
    // One per vertex, or none.
    std::vector<Vector2> uv;
    // Three indices into vertices per triangle, clockwise seen from the front.
    std::vector<int> triangles;
    // None: the whole of `triangles` is one sub-mesh.
    std::vector<SubMesh> subMeshes;

    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    // The whole index list for a mesh without sub-meshes; an empty run for an index out of range.
    SubMesh GetSubMesh(int index) const;

    void MarkChanged() { ++revision_; }
    uint64_t revision() const { return revision_; }

private:
    uint64_t revision_ = 0;
};

inline SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty())
        return index == 0 ? SubMesh{0, static_cast<int>(triangles.size())} : SubMesh{};
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[static_cast<std::size_t>(index)];
}

}  // namespace engine
