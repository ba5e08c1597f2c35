/*
 * Turns two scene points into a line over the navigation mesh and moves a follower along it.
 * CalculatePath snaps both ends to the mesh, puts the real ends back around the corners, thins the
 * list through Merge and may smooth it. Awake stores one such line with its length, and Update
 * walks that copy without recalculating, while the gizmo pass works out its own line each time.
 */
#include "shell/navmesh_path_test.hpp"

#include <algorithm>

#include "core/catmull_rom.hpp"
#include "core/ox_debug.hpp"
#include "core/path_utility.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/time/time.hpp"

namespace {

// Compared with a squared distance, so points within about 1e-5 units count as the same.
constexpr float kSamePointSqr = 1e-10f;

bool Differs(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).SqrMagnitude() >= kSamePointSqr;
}

}  // namespace

std::optional<std::vector<engine::Vector3>> NavmeshPathTest::CalculatePath() {
    const engine::Transform* from = Point1.Get();
    const engine::Transform* to = Point2.Get();
    if (from == nullptr || to == nullptr) return std::nullopt;
    engine::NavMeshHit start;
    engine::NavMeshHit end;
    if (!engine::NavMesh::SamplePosition(from->position(), start, SampleRadius,
                                         engine::NavMesh::AllAreas) ||
        !engine::NavMesh::SamplePosition(to->position(), end, SampleRadius,
                                         engine::NavMesh::AllAreas))
        return std::nullopt;
    engine::NavMesh::CalculatePath(start.position, end.position, engine::NavMesh::AllAreas, path);

    std::vector<engine::Vector3> corners = path.corners;
    // No corners gives an empty list; nullopt is kept for ends that are missing or off the mesh.
    if (!corners.empty()) {
        // The corners run between the snapped positions, so a real end that snapping moved is
        // added back.
        if (Differs(corners.front(), from->position()))
            corners.insert(corners.begin(), from->position());
        if (Differs(corners.back(), to->position())) corners.push_back(to->position());
    }
    std::vector<engine::Vector3> kept = Merge(corners, MergeDistance);
    if (!UseCatmullRom || kept.size() < 2) return kept;

    const int perPoint = Quality < 2 ? 1 : Quality;
    // Four kept points at Quality 3 give 12 samples; MaxPoints caps the total, which makes long
    // curves coarser.
    const int n = std::min(static_cast<int>(kept.size()) * perPoint, MaxPoints);
    std::vector<engine::Vector3> smooth;
    smooth.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last sample exactly at 1; a single sample would divide by
        // zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        smooth.push_back(CatmullRom::Evaluate(kept, t));
    }
    return smooth;
}

// Spacing is measured from the last kept point: with points at 0, 2, 4 and 5 and a distance of 3,
// only 0 and 4 stay.
std::vector<engine::Vector3> NavmeshPathTest::Merge(std::span<const engine::Vector3> points,
                                                    float mergeDistance) {
    std::vector<engine::Vector3> kept;
    if (points.empty()) return kept;
    kept.push_back(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        if (engine::Vector3::Distance(points[i], kept.back()) >= mergeDistance)
            kept.push_back(points[i]);
    return kept;
}

void NavmeshPathTest::Awake() {
    points = CalculatePath().value_or(std::vector<engine::Vector3>{});
    if (!points.empty()) sampleLength = PathUtility::CalculatePathLength(points);
}

void NavmeshPathTest::Update() {
    if (points.empty()) return;
    sampleDistance += engine::Time::deltaTime();
    if (sampleDistance >= sampleLength) sampleDistance = 0;
    engine::Transform* follower = SampleFollower.Get();
    if (follower == nullptr || points.size() < 2) return;
    follower->SetPosition(PathUtility::EvaluatePointAtDistance(points, sampleDistance));
}

void NavmeshPathTest::OnDrawGizmos() {
    const std::optional<std::vector<engine::Vector3>> drawn = CalculatePath();
    if (!drawn) return;
    for (std::size_t i = 1; i < drawn->size(); ++i) OXDebug::DrawLine((*drawn)[i - 1], (*drawn)[i]);
    if (drawn->size() < 2) return;
    const engine::Color previous = OXDebug::Color;
    OXDebug::Color = engine::Color::red;
    OXDebug::DrawSphere(PathUtility::EvaluatePointAtTime(*drawn, TEvaluation), 1.0f);
    OXDebug::Color = previous;
}
