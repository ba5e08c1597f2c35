// Baking the navigation mesh of the "NavTest" scene (a 40 m floor with a
// wall), beside the simplest part of the same job: gathering the scene's
// triangle soup, which every bake does before Recast samples it.

#include <benchmark/benchmark.h>

#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/nav/nav_geometry.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

void LoadNavTest() {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    engine::SceneManager::LoadScene("NavTest");
    engine::Runtime::Frame(1.0f / 60.0f);
}

void BM_NavBakeTestScene(benchmark::State& state) {
    LoadNavTest();
    for (auto _ : state) engine::NavMesh::Bake();
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition({0, 0, -5}, hit, 0.5f, engine::NavMesh::AllAreas))
        state.SkipWithError("the bake found no floor");
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_NavBakeTestScene)->Unit(benchmark::kMicrosecond);

void BM_NavGatherTestSceneTriangles(benchmark::State& state) {
    LoadNavTest();
    for (auto _ : state) {
        engine::NavGeometry geometry =
            engine::NavGeometry::FromScene(engine::SceneManager::GetActiveScene());
        benchmark::DoNotOptimize(geometry.vertices.data());
    }
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_NavGatherTestSceneTriangles)->Unit(benchmark::kMicrosecond);

}  // namespace
