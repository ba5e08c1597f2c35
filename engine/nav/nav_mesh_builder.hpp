#pragma once
// Engine-internal: bakes a triangle soup into a Detour navigation mesh with
// Recast, in square tiles, so that a large scene stays within what one
// Detour tile can hold and tiles without geometry cost nothing.

#include <memory>

class dtNavMesh;

namespace engine {

class NavGeometry;
struct NavMeshBuildSettings;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshData = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

class NavMeshBuilder {
public:
    // False when the bake failed (the reason is logged). True otherwise,
    // with mesh null when nothing in the geometry is walkable.
    static bool Bake(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                     NavMeshData& mesh);
};

}  // namespace engine
