/*
 * Owns the one navigation mesh in use and answers nearest-point and path questions on it through
 * Detour. A bake, from the scene load hook or from NavMesh::Bake, gathers geometry, builds mesh
 * and query, and then replaces the shared state; unloading a scene clears it. A path request snaps
 * both ends to the mesh, finds a corridor of polygons and pulls it straight into corners. The
 * shared state has no lock and its buffers are rewritten by path requests, so bakes and path
 * requests must not overlap.
 */
#include "engine/nav/nav_mesh.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/math/bounds.hpp"
#include "engine/nav/nav_geometry.hpp"
#include "engine/nav/nav_mesh_builder.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {

namespace {

// Search nodes of one path query, and the longest corridor and corner list
// a path may have; a longer way ends as a partial path.
constexpr int kMaxNodes = 4096;
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxCorners = kMaxPathPolygons + 2;
// Polygons Detour looks through when it slides a point over the mesh.
constexpr int kMaxSlidePolygons = 64;

// Detour allocates the query with its own allocator, so it has to go back through Detour and not
// through delete.
struct QueryFree {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// Members are destroyed in reverse order, so keeping query after mesh lets the query go while its
// mesh still exists. A null query is the sign that nothing is baked.
struct State {
    NavMeshData mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    NavMeshBuildSettings settings;
    // Around everything baked: query boxes are cut to it, so that far or
    // huge ones never reach Detour's tile arithmetic.
    Bounds bounds;
    // Working buffers sized at bake time and reused by path requests. spare takes a second search,
    // so the first corridor survives if that one fails.
    std::vector<dtPolyRef> corridor;
    std::vector<dtPolyRef> spare;
    std::vector<float> corners;
};

// Built on first use, so hooks registered during static initialization can rely on it whatever the
// order of files.
State& S() {
    static State state;
    return state;
}

// Drops the query before the mesh it points into. Bounds and buffers keep their old contents,
// which go unread while query is null.
void Clear() {
    State& s = S();
    s.query.reset();
    s.mesh.reset();
    s.settings = {};
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The finite checks are needed next to the ranges: infinity would pass a test such as cellSize >
// 0. Radius, climb and slope may be 0, but height and cell size may not.
bool Sensible(const NavMeshBuildSettings& b) {
    const auto finite = [](float v) { return std::isfinite(v); };
    return finite(b.agentRadius) && finite(b.agentHeight) && finite(b.maxClimb) &&
           finite(b.maxSlope) && finite(b.cellSize) && b.agentRadius >= 0 && b.agentHeight > 0 &&
           b.maxClimb >= 0 && b.maxSlope >= 0 && b.maxSlope < 90 && b.cellSize > 0;
}

void BakeScene(const Scene& scene, const NavMeshBuildSettings& settings) {
    const NavGeometry geometry = NavGeometry::FromScene(scene);
    NavMeshData mesh;
    // A bake that returns false leaves the mesh in use as it was. One that succeeds with no mesh
    // means there is nothing to walk on, and the old mesh is cleared.
    if (!NavMeshBuilder::Bake(geometry, settings, mesh)) return;
    if (!mesh) {
        Clear();
        return;
    }
    // The query is made and tested before the shared state changes, so a failure here also keeps
    // the previous mesh working.
    std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxNodes))) {
        Log::Error("The navigation mesh couldn't be baked: no memory for its queries");
        return;
    }
    State& s = S();
    // The old query refers to the old mesh: it goes first.
    s.query = std::move(query);
    s.mesh = std::move(mesh);
    s.settings = settings;
    // Polygons lie on the geometry, or up to a cell beyond it where cells
    // cover its edges.
    const Vector3 cell{settings.cellSize, settings.cellSize, settings.cellSize};
    s.bounds.SetMinMax(geometry.bounds().Min() - cell, geometry.bounds().Max() + cell);
    s.corridor.resize(kMaxPathPolygons);
    s.spare.resize(kMaxPathPolygons);
    s.corners.resize(static_cast<std::size_t>(kMaxCorners) * 3);
}

// Detour's polygon flags are 16 bits wide, so the upper bits of the mask are cut off: -1 becomes
// 0xffff and admits a polygon with any flag set. A mask of 0 admits none.
dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    return filter;
}

// Keeps the polygon point nearest to a point, over the polygons a box touches.
class NearestPolygon : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, Vector3 from) : query_(query), from_(from) {}

    // Detour may hand over the polygons in several batches, so the best so far lives in the fields
    // between calls.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs,
                 int count) override {
        for (int i = 0; i < count; ++i) {
            float on[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], &from_.x, on, nullptr))) continue;
            const Vector3 point{on[0], on[1], on[2]};
            const float distance = (point - from_).SqrMagnitude();
            // Testing ref as well lets the first polygon in even if its squared distance
            // overflowed to infinity, which isn't less than the starting value. On a tie the
            // earlier polygon stays.
            if (ref == 0 || distance < sqrDistance) {
                ref = refs[i];
                nearest = point;
                sqrDistance = distance;
            }
        }
    }

    dtPolyRef ref = 0;
    Vector3 nearest;
    float sqrDistance = Mathf::Infinity;

private:
    const dtNavMeshQuery& query_;
    Vector3 from_;
};

// The nearest point of the mesh to from, among the polygons within the box
// of the given half size around it; ref 0 when there is none.
NearestPolygon FindNearest(Vector3 from, Vector3 half, const dtQueryFilter& filter) {
    const State& s = S();
    NearestPolygon nearest(*s.query, from);
    // Cutting the box to the mesh bounds also makes an infinite half size usable: it simply
    // shrinks to the whole mesh.
    const Vector3 low = Vector3::Max(from - half, s.bounds.Min());
    const Vector3 high = Vector3::Min(from + half, s.bounds.Max());
    // After the cut, low above high on an axis means that the box misses the bounds entirely.
    if (low.x > high.x || low.y > high.y || low.z > high.z) return nearest;
    const Vector3 center = (low + high) * 0.5f;
    const Vector3 extents = (high - low) * 0.5f;
    s.query->queryPolygons(&center.x, &extents.x, &filter, &nearest);
    return nearest;
}

void MissPath(NavMeshPath& path) {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
}

const StaticReset kReset([] { Clear(); });

// A built scene is baked with default settings; other settings take a later call to NavMesh::Bake.
const SceneLoadHookRegistration kLoadHooks({
    .unloaded = [] { Clear(); },
    .built = [](Scene& scene) { BakeScene(scene, NavMeshBuildSettings{}); },
});

}  // namespace

// The address of x is passed where Detour expects three floats in a row, so an added field or
// padding in Vector3 would break those calls.
static_assert(sizeof(Vector3) == 3 * sizeof(float), "Detour reads positions in place");

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    // Reset first, so a caller who ignores the return value finds no result from an earlier call.
    hit = NavMeshHit{};
    const State& s = S();
    if (!s.query || !Finite(sourcePosition) || std::isnan(maxDistance) || maxDistance < 0)
        return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    const NearestPolygon nearest =
        FindNearest(sourcePosition, {maxDistance, maxDistance, maxDistance}, filter);
    if (nearest.ref == 0) return false;
    // With maxDistance 1, a mesh point offset by (0.8, 0, 0.8) is in the box but 1.13 away, and is
    // refused. As the nearest one was kept, no other candidate could pass either.
    const float distance = std::sqrt(nearest.sqrDistance);
    // The box reaches further than the radius in its corners.
    if (distance > maxDistance) return false;
    hit.position = nearest.nearest;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask,
                            NavMeshPath& path) {
    // Done before the checks, so an early return leaves an empty, invalid path and not the
    // caller's previous one.
    MissPath(path);
    State& s = S();
    if (!s.query || !Finite(sourcePosition) || !Finite(targetPosition)) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    // How far an end point may be from the mesh: radius 0.5 and height 2 allow 1 unit sideways and
    // 2 up or down. An end with no polygon in that box makes the request fail.
    const Vector3 reach{2 * s.settings.agentRadius, s.settings.agentHeight,
                        2 * s.settings.agentRadius};
    const NearestPolygon start = FindNearest(sourcePosition, reach, filter);
    const NearestPolygon end = FindNearest(targetPosition, reach, filter);
    if (start.ref == 0 || end.ref == 0) return false;

    int polygons = 0;
    const dtStatus found =
        s.query->findPath(start.ref, end.ref, &start.nearest.x, &end.nearest.x, &filter,
                          s.corridor.data(), &polygons, kMaxPathPolygons);
    if (dtStatusFailed(found) || polygons == 0) return false;
    const dtPolyRef last = s.corridor[static_cast<std::size_t>(polygons - 1)];
    // The flag reports a search that didn't reach the target. Comparing the last polygon also
    // catches a corridor cut off because it filled the buffer.
    bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || last != end.ref;
    Vector3 finish = end.nearest;
    if (partial) {
        // The search stops in the polygon it judged nearest to the target by
        // its edges' middles; sliding from there towards the target over the
        // ground around finds the reachable point that really is nearest.
        s.query->closestPointOnPoly(last, &end.nearest.x, &finish.x, nullptr);
        std::array<dtPolyRef, kMaxSlidePolygons> slid{};
        int visited = 0;
        Vector3 nearer = finish;
        if (dtStatusSucceed(s.query->moveAlongSurface(last, &finish.x, &end.nearest.x, &filter,
                                                      &nearer.x, slid.data(), &visited,
                                                      kMaxSlidePolygons)) &&
            visited > 0) {
            // The visited polygons are listed in order, so the last is the one the slide ended in.
            const dtPolyRef best = slid[static_cast<std::size_t>(visited - 1)];
            int again = 0;
            // In the same polygon the corridor still fits and just the end point moves. In another
            // one a new corridor is needed, and it is taken only if it truly reaches that polygon;
            // otherwise the first corridor and its finish stand.
            if (best == last) {
                s.query->closestPointOnPoly(best, &nearer.x, &finish.x, nullptr);
            } else if (dtStatusSucceed(s.query->findPath(start.ref, best, &start.nearest.x,
                                                         &nearer.x, &filter, s.spare.data(), &again,
                                                         kMaxPathPolygons)) &&
                       again > 0 && s.spare[static_cast<std::size_t>(again - 1)] == best) {
                // Both buffers have the same size, so swapping them is cheap and leaves the chosen
                // corridor where the straightening below reads it.
                s.corridor.swap(s.spare);
                polygons = again;
                // The slide doesn't settle its result on the surface height, so the point is put
                // onto the polygon before use.
                s.query->closestPointOnPoly(best, &nearer.x, &finish.x, nullptr);
            }
        }
    }

    int count = 0;
    const dtStatus straightened =
        s.query->findStraightPath(&start.nearest.x, &finish.x, s.corridor.data(), polygons,
                                  s.corners.data(), nullptr, nullptr, &count, kMaxCorners);
    if (dtStatusFailed(straightened) || count == 0) return false;
    // Detour still reports success when the corner list is full, but the way then stops short of
    // its end.
    if (dtStatusDetail(straightened, DT_BUFFER_TOO_SMALL)) partial = true;
    path.corners.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float* corner = &s.corners[static_cast<std::size_t>(i) * 3];
        path.corners.emplace_back(corner[0], corner[1], corner[2]);
    }
    // A partial path returns true as well, so callers who need to arrive must look at the status.
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Settings that fail the check are logged and leave the current mesh in place. Otherwise the
// active scene is baked afresh as it stands now, which is how changes made after loading get into
// the mesh.
void NavMesh::Bake(const NavMeshBuildSettings& settings) {
    if (!Sensible(settings)) {
        Log::Error(
            "The navigation mesh couldn't be baked: its agent radius, height, climb and cell "
            "size must be finite and not negative, the height and cell size above 0 and the slope "
            "below 90 degrees");
        return;
    }
    BakeScene(SceneManager::GetActiveScene(), settings);
}

}  // namespace engine
