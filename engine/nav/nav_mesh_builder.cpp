/*
 * Turns a triangle soup into a tiled Detour mesh. The ground rectangle is cut into square tiles,
 * each triangle is sorted into the tiles it can influence, and one shared baker takes each
 * occupied tile through Recast's chain: height field, filters, regions, contours, polygons, then
 * Detour data. The finished blobs are held in a list until their number and largest polygon count
 * are known, since the mesh must be initialised with both before a tile can be added. Blobs are
 * raw Detour allocations that the list owns until a tile is accepted. The caller's mesh is filled
 * only after the last tile is in, and the first failure ends the bake.
 */
#include "engine/nav/nav_mesh_builder.hpp"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/nav/nav_geometry.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/nav_mesh_build_settings.hpp"

namespace engine {

// The mesh comes from Detour's own allocator, so it must go back through dtFreeNavMesh and not
// delete. That also frees the data of tiles added with DT_TILE_FREE_DATA.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// Cells along a tile's side: a few tens of metres with the default cells.
constexpr int kTileCells = 128;
// Recast's usual polygon and contour tuning, in cells.
constexpr float kMaxEdgeLength = 12.0f;  // metres
// How far a simplified outline may stray from the cell edges, in cells: about 0.22 m with the
// default cells.
constexpr float kMaxSimplificationError = 1.3f;
// Isolated regions below this many cells are dropped; 64 default cells cover about 1.8 square
// metres.
constexpr int kMinRegionCells = 8 * 8;
// Regions below this many cells are merged into a neighbour where possible; 400 default cells
// cover about 11 square metres.
constexpr int kMergeRegionCells = 20 * 20;
constexpr float kDetailSampleCells = 6.0f;
constexpr int kMaxTiles = 1 << 16;

// Recast reports why a step failed through its context.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) {}
    std::string firstError;

protected:
    // Keeps the first error only, as later ones tend to follow from it. The text is copied by
    // length because Recast's buffer doesn't outlive the call.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && firstError.empty())
            firstError.assign(message, static_cast<std::size_t>(std::max(length, 0)));
    }
};

// Recast objects must be released by their matching rcFree function; these deleters let unique_ptr
// do so on every early return of a tile's bake.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// A tile's Detour data, until the mesh takes it.
struct TileData {
    int x = 0;
    int z = 0;
    int polygons = 0;
    // Allocated by Detour and not freed by this struct, so copies share one pointer. Null means
    // there is nothing to free: no walkable ground, or already handed to the mesh.
    unsigned char* data = nullptr;
    int size = 0;
};

// Widens before any multiplication, so Index(t) * 3 is computed as size_t and can't overflow int.
// The argument must not be negative.
std::size_t Index(int i) {
    return static_cast<std::size_t>(i);
}

// Works on a partly handed-over list too: entries whose pointer was nulled are ignored by dtFree.
void FreeTiles(std::vector<TileData>& tiles) {
    for (TileData& tile : tiles) dtFree(tile.data);
    tiles.clear();
}

std::string Describe(const char* step, const BakeContext& context) {
    std::string message = std::string("The navigation mesh couldn't be baked: ") + step;
    if (!context.firstError.empty()) message += " (" + context.firstError + ")";
    return message;
}

class TileBaker {
public:
    TileBaker(const NavGeometry& geometry, const NavMeshBuildSettings& settings)
        : geometry_(geometry), areas_(static_cast<std::size_t>(geometry.triangleCount()), 0) {
        config_.cs = settings.cellSize;
        config_.ch = settings.cellSize * 0.5f;
        config_.walkableSlopeAngle = settings.maxSlope;
        // Metres become whole cells, rounded to the cautious side: height and radius up, climb
        // down. With the defaults (cs 0.167, ch 0.083) that is 24 cells of headroom, 4 of climb
        // (0.4 / 0.083 = 4.8) and 3 of radius.
        config_.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config_.ch));
        config_.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / config_.ch));
        config_.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config_.cs));
        config_.maxEdgeLen = static_cast<int>(kMaxEdgeLength / config_.cs);
        config_.maxSimplificationError = kMaxSimplificationError;
        config_.minRegionArea = kMinRegionCells;
        config_.mergeRegionArea = kMergeRegionCells;
        config_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        config_.tileSize = kTileCells;
        // Erosion also eats inward from the rim of the sampled field. A margin wider than the
        // radius keeps that loss outside the tile proper, so neighbouring tiles still meet. With
        // the defaults it is 3 + 3 = 6 cells, making the field 128 + 12 = 140 cells wide.
        config_.borderSize = config_.walkableRadius + 3;
        config_.width = config_.tileSize + 2 * config_.borderSize;
        config_.height = config_.width;
        config_.detailSampleDist = kDetailSampleCells * config_.cs;
        config_.detailSampleMaxError = config_.ch;
        agent_ = settings;
        // Marks triangles no steeper than maxSlope once for all tiles. The rest keep area 0, which
        // Recast treats as unwalkable, so they still block.
        rcMarkWalkableTriangles(&context_, config_.walkableSlopeAngle, geometry.vertices.data(),
                                static_cast<int>(geometry.vertices.size() / 3),
                                geometry.triangles.data(), geometry.triangleCount(), areas_.data());
    }

    // Excludes the border: 128 default cells give about 21.3 m, and border() adds about 1 m on
    // each side.
    float tileWidth() const { return config_.cs * static_cast<float>(config_.tileSize); }
    float border() const { return config_.cs * static_cast<float>(config_.borderSize); }

    // The tile's Detour data, or none when nothing on it is walkable. False when a step failed.
    bool Bake(int x, int z, const float* origin, const std::vector<int>& triangles, TileData& out) {
        float low[3] = {origin[0] + static_cast<float>(x) * tileWidth() - border(), 0,
                        origin[2] + static_cast<float>(z) * tileWidth() - border()};
        float high[3] = {low[0] + tileWidth() + 2 * border(), 0,
                         low[2] + tileWidth() + 2 * border()};
        // Needs at least one triangle, which the caller ensures by skipping empty bins. The
        // vertical range is per tile, but takes in the whole height of each triangle, even the
        // parts outside the tile.
        low[1] = high[1] = Vertex(geometry_.triangles[Index(triangles[0]) * 3])[1];
        for (int t : triangles)
            for (int corner = 0; corner < 3; ++corner) {
                const float y = Vertex(geometry_.triangles[Index(t) * 3 + Index(corner)])[1];
                low[1] = std::min(low[1], y);
                high[1] = std::max(high[1], y);
            }
        // Headroom above the highest ground, so what stands on it is judged.
        high[1] += agent_.agentHeight;
        // Recast stores span heights in a limited number of bits, so the range must fit in ch
        // steps. Checked before the field is allocated.
        if ((high[1] - low[1]) / config_.ch > static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
            Log::Error(fmt::format(
                "The navigation mesh couldn't be baked: the ground rises more than {:.0f} m "
                "within one tile; a larger cellSize allows more",
                RC_SPAN_MAX_HEIGHT * config_.ch));
            return false;
        }

        std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&context_, *solid, config_.width, config_.height, low,
                                           high, config_.cs, config_.ch))
            return Fail("no memory for the height field");
        // Triangles are clipped to the field, so one that reaches only the border is fine. Where
        // spans merge with tops within walkableClimb, the walkable mark wins.
        for (int t : triangles) {
            const auto first = Index(t) * 3;
            if (!rcRasterizeTriangle(&context_, Vertex(geometry_.triangles[first]),
                                     Vertex(geometry_.triangles[first + 1]),
                                     Vertex(geometry_.triangles[first + 2]), areas_[Index(t)],
                                     *solid, config_.walkableClimb))
                return Fail("the geometry couldn't be sampled");
        }
        // The order matters: this first makes low obstacles such as kerbs walkable, then the next
        // two take away ledges and spots without headroom, including any just added.
        rcFilterLowHangingWalkableObstacles(&context_, config_.walkableClimb, *solid);
        rcFilterLedgeSpans(&context_, config_.walkableHeight, config_.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context_, config_.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, CompactFree> open(rcAllocCompactHeightfield());
        if (!open || !rcBuildCompactHeightfield(&context_, config_.walkableHeight,
                                                config_.walkableClimb, *solid, *open))
            return Fail("the walkable cells couldn't be gathered");
        // The compact field holds all that later steps need, so the larger one is released early.
        solid.reset();
        // Erosion comes first so that regions cover only ground where the agent's centre may be,
        // and the regions are grown from the distance field. Cells in the border get no contours.
        if (!rcErodeWalkableArea(&context_, config_.walkableRadius, *open) ||
            !rcBuildDistanceField(&context_, *open) ||
            !rcBuildRegions(&context_, *open, config_.borderSize, config_.minRegionArea,
                            config_.mergeRegionArea))
            return Fail("the walkable cells couldn't be split into regions");

        std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
        if (!contours || !rcBuildContours(&context_, *open, config_.maxSimplificationError,
                                          config_.maxEdgeLen, *contours))
            return Fail("the outlines of the regions couldn't be traced");
        // Success without data: out.data stays null and the caller skips the tile.
        if (contours->nconts == 0) return true;
        std::unique_ptr<rcPolyMesh, PolyMeshFree> polygons(rcAllocPolyMesh());
        if (!polygons || !rcBuildPolyMesh(&context_, *contours, config_.maxVertsPerPoly, *polygons))
            return Fail("the regions couldn't be made into polygons");
        std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
        // Still reads the compact field for real heights, so that must live until here.
        if (!detail || !rcBuildPolyMeshDetail(&context_, *polygons, *open, config_.detailSampleDist,
                                              config_.detailSampleMaxError, *detail))
            return Fail("the heights of the polygons couldn't be sampled");
        if (polygons->npolys == 0) return true;

        // One area: every walkable polygon is Walkable, found through its bit.
        for (int i = 0; i < polygons->npolys; ++i) {
            // Read before the area is overwritten on the next line, or the comparison would fail
            // for every polygon and clear all flags.
            const bool walkable = polygons->areas[i] == RC_WALKABLE_AREA;
            polygons->areas[i] = static_cast<unsigned char>(NavMesh::WalkableArea);
            polygons->flags[i] =
                walkable ? static_cast<unsigned short>(1u << NavMesh::WalkableArea) : 0;
        }
        dtNavMeshCreateParams params{};
        params.verts = polygons->verts;
        params.vertCount = polygons->nverts;
        params.polys = polygons->polys;
        params.polyAreas = polygons->areas;
        params.polyFlags = polygons->flags;
        params.polyCount = polygons->npolys;
        params.nvp = polygons->nvp;
        params.detailMeshes = detail->meshes;
        params.detailVerts = detail->verts;
        params.detailVertsCount = detail->nverts;
        params.detailTris = detail->tris;
        params.detailTriCount = detail->ntris;
        // Detour takes these three in world units, unlike the cell counts in config_.
        params.walkableHeight = agent_.agentHeight;
        params.walkableRadius = agent_.agentRadius;
        params.walkableClimb = agent_.maxClimb;
        params.tileX = x;
        // Detour's tile grid is two-dimensional, so its y is the world's z.
        params.tileY = z;
        params.tileLayer = 0;
        // Vertices are stored relative to the polygon mesh's bounds, which leave out the border;
        // low and high would shift the tile.
        rcVcopy(params.bmin, polygons->bmin);
        rcVcopy(params.bmax, polygons->bmax);
        params.cs = config_.cs;
        params.ch = config_.ch;
        params.buildBvTree = true;
        out = {x, z, polygons->npolys, nullptr, 0};
        if (!dtCreateNavMeshData(&params, &out.data, &out.size))
            return Fail("a tile holds more polygons than Detour allows; a larger cellSize helps");
        return true;
    }

private:
    const float* Vertex(int index) const { return &geometry_.vertices[Index(index) * 3]; }

    bool Fail(const char* step) {
        Log::Error(Describe(step, context_));
        return false;
    }

    // Held by reference: the geometry must outlive the baker.
    const NavGeometry& geometry_;
    std::vector<unsigned char> areas_;
    rcConfig config_{};
    // The settings in metres, kept beside the rounded cell counts for the headroom and for Detour.
    NavMeshBuildSettings agent_;
    BakeContext context_;
};

}  // namespace

bool NavMeshBuilder::Bake(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                          NavMeshData& mesh) {
    // Cleared first, so a failure leaves it null. A caller that wants to keep its old mesh must
    // pass in another.
    mesh.reset();
    if (geometry.empty()) return true;
    TileBaker baker(geometry, settings);
    const Vector3 low = geometry.bounds().Min();
    const Vector3 high = geometry.bounds().Max();
    const float origin[3] = {low.x, low.y, low.z};
    const float tile = baker.tileWidth();
    // At least one tile, even for ground with no width. Kept as double so that a huge scene is
    // refused before the cast to int could overflow. With default cells, 50 m by 30 m gives 3 by 2
    // tiles.
    const double columns = std::max(1.0, std::ceil(static_cast<double>(high.x - low.x) / tile));
    const double rows = std::max(1.0, std::ceil(static_cast<double>(high.z - low.z) / tile));
    if (columns * rows > kMaxTiles) {
        Log::Error(fmt::format(
            "The navigation mesh couldn't be baked: the scene spans {:.0f} tiles of {:.1f} m, "
            "more than {}; a larger cellSize allows more",
            columns * rows, tile, kMaxTiles));
        return false;
    }
    const int tilesX = static_cast<int>(columns);
    const int tilesZ = static_cast<int>(rows);

    // Each triangle goes to every tile it reaches, borders included.
    std::vector<std::vector<int>> bins(static_cast<std::size_t>(tilesX) *
                                       static_cast<std::size_t>(tilesZ));
    const auto tileOf = [&](float v, float from, int count) {
        // Clamped because adding the border reaches past the outer tiles, and a point on the far
        // edge can land one tile too far.
        return std::clamp(static_cast<int>(std::floor((v - from) / tile)), 0, count - 1);
    };
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        float minX = Mathf::Infinity, maxX = -Mathf::Infinity;
        float minZ = Mathf::Infinity, maxZ = -Mathf::Infinity;
        for (int corner = 0; corner < 3; ++corner) {
            const auto v =
                static_cast<std::size_t>(geometry.triangles[Index(t) * 3 + Index(corner)]) * 3;
            minX = std::min(minX, geometry.vertices[v]);
            maxX = std::max(maxX, geometry.vertices[v]);
            minZ = std::min(minZ, geometry.vertices[v + 2]);
            maxZ = std::max(maxZ, geometry.vertices[v + 2]);
        }
        // Widened by the border so that a tile sees walls just beyond its edge. With tiles of 21.3
        // m and a border of 1 m, a triangle from 20 to 20.9 m past the origin widens to 19..21.9
        // and goes to tiles 0 and 1.
        const int x0 = tileOf(minX - baker.border(), low.x, tilesX);
        const int x1 = tileOf(maxX + baker.border(), low.x, tilesX);
        const int z0 = tileOf(minZ - baker.border(), low.z, tilesZ);
        const int z1 = tileOf(maxZ + baker.border(), low.z, tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) bins[Index(z) * Index(tilesX) + Index(x)].push_back(t);
    }

    std::vector<TileData> tiles;
    int mostPolygons = 0;
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) {
            const std::vector<int>& triangles = bins[Index(z) * Index(tilesX) + Index(x)];
            if (triangles.empty()) continue;
            TileData data;
            if (!baker.Bake(x, z, origin, triangles, data)) {
                FreeTiles(tiles);
                return false;
            }
            if (data.data == nullptr) continue;
            tiles.push_back(data);
            mostPolygons = std::max(mostPolygons, data.polygons);
        }
    if (tiles.empty()) return true;

    NavMeshData baked(dtAllocNavMesh());
    dtNavMeshParams params{};
    // Must be the origin the tiles were baked from, or their grid coordinates would not match
    // their positions.
    params.orig[0] = origin[0];
    params.orig[1] = origin[1];
    params.orig[2] = origin[2];
    params.tileWidth = tile;
    params.tileHeight = tile;
    params.maxTiles = static_cast<int>(tiles.size());
    // Detour rounds both limits up to powers of two to share out reference bits: 6 tiles take 3
    // bits and 300 polygons take 9.
    params.maxPolys = mostPolygons;
    // Detour fails here when tiles and polygons need more bits than its references have.
    if (!baked || dtStatusFailed(baked->init(&params))) {
        FreeTiles(tiles);
        Log::Error("The navigation mesh couldn't be baked: " + std::to_string(params.maxTiles) +
                   " tiles of up to " + std::to_string(mostPolygons) +
                   " polygons are more than it can tell apart; a larger cellSize helps");
        return false;
    }
    for (TileData& data : tiles) {
        if (dtStatusFailed(baked->addTile(data.data, data.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // Those added belong to the mesh now; the others are still ours.
            FreeTiles(tiles);
            Log::Error("The navigation mesh couldn't be baked: a tile was refused");
            return false;
        }
        // Ownership has passed to the mesh; nulling the pointer keeps FreeTiles from freeing it
        // again if a later tile is refused.
        data.data = nullptr;
    }
    mesh = std::move(baked);
    return true;
}

}  // namespace engine
