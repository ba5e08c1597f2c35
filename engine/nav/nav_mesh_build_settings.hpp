#pragma once
// How a navigation mesh is baked: the agent it is made for and the size of
// the cells the scene is sampled in. The defaults fit a person.

namespace engine {

struct NavMeshBuildSettings {
    // Walkable ground keeps this far from walls and ledges.
    float agentRadius = 0.5f;
    // Headroom needed: lower gaps are not walkable.
    float agentHeight = 2.0f;
    // The highest step walked up or down.
    float maxClimb = 0.4f;
    // The steepest ground walked, in degrees.
    float maxSlope = 45.0f;
    // Width of a cell; heights are sampled at half of it. A third of the
    // radius keeps corners round enough and a doorway's width close.
    float cellSize = 0.5f / 3.0f;
};

}  // namespace engine
