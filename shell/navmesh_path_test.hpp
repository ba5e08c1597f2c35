#pragma once
// A developer's path check: the way over the navigation mesh between two
// points, its corners thinned to a spacing and optionally smoothed, with a
// follower that runs along it at one unit a second and starts over.

#include <optional>
#include <span>
#include <vector>

#include "engine/math/vector3.hpp"
#include "engine/nav/nav_mesh_path.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"

class NavmeshPathTest : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Point1;
    engine::Ref<engine::Transform> Point2;
    // Curve points per kept point when smoothing; below 2 counts as 1.
    int Quality = 3;
    int MaxPoints = 150;
    float SampleRadius = 10;
    bool UseCatmullRom = false;
    // Where along the drawn path (0..1) the editor marks a point.
    float TEvaluation = 0;
    float MergeDistance = 3;
    engine::NavMeshPath path;
    engine::Ref<engine::Transform> SampleFollower;
    float sampleDistance = 0;
    std::vector<engine::Vector3> points;
    float sampleLength = 0;

    // Nothing when either end is off the mesh (or missing).
    std::optional<std::vector<engine::Vector3>> CalculatePath();
    // The first point, then each point at least mergeDistance from the last one kept.
    static std::vector<engine::Vector3> Merge(std::span<const engine::Vector3> points,
                                              float mergeDistance);

    void Awake() override;
    void Update() override;
    // The editor's scene view: a freshly calculated path, and a red sphere at TEvaluation.
    void OnDrawGizmos();
};
