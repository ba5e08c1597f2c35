// Playing sources and running animators in a steady-state frame: their cost,
// and proof that mixing, advancing states and firing events allocate nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.hpp"
#include "engine/animation/animator.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/object/game_object.hpp"

namespace {

class StepCounter : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    int steps = 0;
    bool OnAnimationEvent(const engine::AnimationEvent& event) override {
        if (event.functionName != "Step") return false;
        ++steps;
        return true;
    }
};

// Builds `count` walkers that share one clip and one controller, so the load grows with the number
// of sources and animators and not with the number of assets.
void Populate(int count) {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    // Half a second is 30 frames at this step, so a source has to loop to be still playing after a
    // longer run.
    auto* clip = engine::Assets::Add(std::make_unique<engine::AudioClip>("Hum", 0.5f));
    auto* controller = engine::Assets::Add(engine::AnimatorControllerBuilder("Walker")
                                               .Float("Speed")
                                               .State("Walk", 0.1f, true)
                                               .Event(0.0f, "Step")
                                               .Event(0.5f, "Step")
                                               .Layer("Arms", 0.5f)
                                               .State("Swing", 0.3f, true)
                                               .Build());
    for (int i = 0; i < count; ++i) {
        engine::GameObject& go = engine::GameObject::Create("walker");
        auto& source = go.AddComponent<engine::AudioSource>();
        // The voice count checked after the measured loop relies on this.
        source.loop = true;
        source.SetClip(clip);
        source.Play();
        go.AddComponent<StepCounter>();
        go.AddComponent<engine::Animator>(controller);
    }
    // Settle: starts run, the per-frame lists and the mixer's voices reach their size.
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(1.0f / 60.0f);
}

void BM_AudioAndAnimationFrame(benchmark::State& state) {
    Populate(static_cast<int>(state.range(0)));
    // Read after Populate, so neither building the scene nor the settling frames count against the
    // run.
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::Runtime::Frame(1.0f / 60.0f);
    // The difference is taken before the counters entry is added, since that insertion can itself
    // allocate.
    const uint64_t allocations = bench_support::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
    // Each walker plays one source, so a run with 500 walkers must end with 500 voices. Fewer
    // would mean that some frames mixed less than the run claims to measure.
    if (engine::AudioMixer::Voices().size() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("a looping source stopped");
    state.SetComplexityN(state.range(0));
    engine::Runtime::ResetAll();
}
// Range keeps both ends and adds the powers of two between them, giving 500, 512, 1024, 2048 and
// 4000 walkers for the linear fit.
BENCHMARK(BM_AudioAndAnimationFrame)
    ->RangeMultiplier(2)
    ->Range(500, 4000)
    ->Complexity(benchmark::oN);

}  // namespace
