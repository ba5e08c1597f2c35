// Twenty looping effects of up to 500 particles each (about 10,000 alive in
// the steady state), stepped by whole frames. The figure to compare them with
// is a bare loop doing the same per-particle sums over one plain array of as
// many particles. No steady frame allocates.

#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/particle_system.hpp"

namespace {

constexpr int kEffects = 20;
constexpr int kPerEffect = 500;
constexpr float kFrame = 1.0f / 60.0f;

void BM_ParticleEffectFrames(benchmark::State& state) {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    std::vector<engine::ParticleSystem*> effects;
    for (int i = 0; i < kEffects; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Effect");
        object.transform().SetPosition({static_cast<float>(i), 0, 0});
        object.SetActive(false);
        auto& effect = object.AddComponent<engine::ParticleSystem>();
        effect.loop = true;
        effect.SetMaxParticles(kPerEffect);
        effect.startLifetime = 0.5f;
        effect.rateOverTime = 2 * kPerEffect;
        effect.gravityModifier = 1;
        object.SetActive(true);
        effects.push_back(&effect);
    }
    // Up to the steady state: the pools are full of living particles.
    for (int i = 0; i < 60; ++i) engine::Runtime::Frame(kFrame);
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        engine::Runtime::Frame(kFrame);
        benchmark::DoNotOptimize(effects.front()->particles().data());
    }
    state.counters["allocations/frame"] =
        static_cast<double>(bench_support::AllocationCount() - before) /
        static_cast<double>(state.iterations());
    int alive = 0;
    for (const engine::ParticleSystem* effect : effects) alive += effect->particleCount();
    state.counters["particles"] = alive;
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_ParticleEffectFrames)->Unit(benchmark::kMicrosecond);

// The same sums over one array, with nothing born or dying.
void BM_BareParticleLoop(benchmark::State& state) {
    std::vector<engine::Particle> particles(kEffects * kPerEffect);
    for (engine::Particle& particle : particles) {
        particle.velocity = {0, 0, 5};
        particle.startLifetime = 1e9f;
        particle.remainingLifetime = 1e9f;
    }
    const engine::Vector3 pull = engine::Physics::gravity() * kFrame;
    for (auto _ : state) {
        for (engine::Particle& particle : particles) {
            particle.remainingLifetime -= kFrame;
            particle.velocity = particle.velocity + pull;
            particle.position = particle.position + particle.velocity * kFrame;
            particle.color.a = particle.remainingLifetime / particle.startLifetime;
        }
        benchmark::DoNotOptimize(particles.data());
    }
    state.counters["particles"] = static_cast<double>(particles.size());
}
BENCHMARK(BM_BareParticleLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
