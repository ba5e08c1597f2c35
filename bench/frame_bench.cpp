// A steady-state frame: its cost per behaviour, and proof that it allocates nothing.

#include <benchmark/benchmark.h>

#include "allocation_counter.hpp"
#include "engine/app/application.hpp"
#include "engine/app/frame_steps.hpp"
#include "engine/app/runtime.hpp"
#include "engine/object/game_object.hpp"
#include "engine/routine/routine.hpp"

namespace {

// Gives each object work in both per-frame callbacks. The factor in LateUpdate keeps the angle
// bounded: it levels off near 1,500, where the 0.1 percent lost equals the 1.5 gained.
class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 1.5f; }
    void LateUpdate() override { angle *= 0.999f; }
};

class Idle : public engine::Behaviour {};

// Clears the runtime first, so a run of one size doesn't carry the objects of the size before it.
void Populate(int count) {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& go = engine::GameObject::Create("spinner");
        go.AddComponent<Spinner>();
        go.AddComponent<Idle>();  // costs nothing per frame
    }
    // The facilities' places in the frame are taken, as in the game.
    for (const auto step : {engine::FrameStep::InputSampling, engine::FrameStep::Physics,
                            engine::FrameStep::CameraPlacement, engine::FrameStep::Drawing})
        engine::FrameSteps::Register(step, [] { benchmark::ClobberMemory(); });
    // Settle: starts run and the per-frame lists reach their final size.
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(1.0f / 60.0f);
}

void BM_SteadyFrame(benchmark::State& state) {
    Populate(static_cast<int>(state.range(0)));
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::Runtime::Frame(1.0f / 60.0f);
    // The difference is taken before the counters are touched, since adding an entry to that map
    // allocates by itself. The total is kept undivided: a single allocation in the whole run fails
    // the benchmark.
    const uint64_t allocations = bench_support::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
    state.SetComplexityN(state.range(0));
    engine::Runtime::ResetAll();
}
// Range keeps both ends and fills in powers of two, so the sizes are 1250, 2048, 4096, 8192 and
// 10000. The fit to oN then gives the cost per object, each with two behaviours.
BENCHMARK(BM_SteadyFrame)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN);

// Never finishes, so the number of live routines stays constant while frames are measured.
engine::Routine EveryFrame() {
    while (true) co_await engine::NextFrame();
}

class Host : public engine::Behaviour {};

void BM_ResumeRoutines(benchmark::State& state) {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    auto& host = engine::GameObject::Create("host").AddComponent<Host>();
    for (int i = 0; i < state.range(0); ++i) host.StartRoutine(EveryFrame());
    // One frame passes before counting, which keeps the cost of starting the routines out of the
    // figures.
    engine::Runtime::Frame(1.0f / 60.0f);
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::Runtime::Frame(1.0f / 60.0f);
    state.counters["allocations"] = static_cast<double>(bench_support::AllocationCount() - before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_ResumeRoutines)->Arg(1000);

}  // namespace
