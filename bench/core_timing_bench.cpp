// The timing runners in steady state: thousands of pending deferred calls and
// running sequences stepped every frame, at no allocation.

#include <benchmark/benchmark.h>

#include "allocation_counter.hpp"
#include "core/delay.hpp"
#include "core/delay_controller.hpp"
#include "core/sequence.hpp"
#include "core/sequence_controller.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"

namespace {

constexpr int kPendingCalls = 10000;
constexpr int kRunningSequences = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// Far enough away that nothing falls due or ends while the benchmark runs.
constexpr float kFarAway = 1.0e6f;

void BM_TimingRunnersSteadyFrame(benchmark::State& state) {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    Ondravex::DelayController::Init();
    Ondravex::SequenceController::Init();

    int fired = 0;
    float progress = 0.0f;
    for (int i = 0; i < kPendingCalls; ++i) Delay::Wait(kFarAway, [&fired] { ++fired; });
    for (int i = 0; i < kRunningSequences; ++i)
        Sequence::Start(kFarAway, Easing::ElasticInOut, [&progress](float t) { progress += t; });
    // Settle: the runners start and the per-frame lists reach their final size.
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(kFrame);

    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::Runtime::Frame(kFrame);
    const uint64_t allocations = bench_support::AllocationCount() - before;

    benchmark::DoNotOptimize(progress);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["pending calls"] = static_cast<double>(Delay::singleton->Calls().size());
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
    if (fired != 0 || Delay::singleton->Calls().size() != kPendingCalls)
        state.SkipWithError("a pending call fell due");
    state.SetItemsProcessed(state.iterations() * (kPendingCalls + kRunningSequences));
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_TimingRunnersSteadyFrame);

}  // namespace
