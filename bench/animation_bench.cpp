// Animators moving UI panels with looping clips (position, scale, a canvas
// group's alpha and an image's colour), against the simplest thing that does
// the same job: a behaviour per panel that evaluates the same curves and
// sets the same properties itself. Both run through whole frames, so the
// ratio is the animator's cost over a hand-written update; the animator's
// frames must allocate nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;

constexpr float kFrame = 1.0f / 60.0f;

struct Curves {
    AnimationCurve x = AnimationCurve({{0, 0}, {0.5f, 40}, {1, 0}});
    AnimationCurve scale = AnimationCurve({{0, 1}, {0.5f, 1.1f}, {1, 1}});
    AnimationCurve alpha = AnimationCurve::Linear(0, 1, 1, 0.5f);
    AnimationCurve red = AnimationCurve::Linear(0, 1, 1, 0);
};

const Curves& Shared() {
    static const Curves curves;
    return curves;
}

// The hand-written panel: its own clock and the same writes.
class HandAnimated : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Image> image;
    float time = 0;

    void Update() override {
        time += engine::Time::deltaTime();
        if (time >= 1) time -= 1;
        const Curves& c = Shared();
        engine::Transform& t = transform();
        engine::Vector3 p = t.localPosition();
        p.x = c.x.Evaluate(time);
        t.SetLocalPosition(p);
        const float s = c.scale.Evaluate(time);
        t.SetLocalScale({s, s, 1});
        if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(c.alpha.Evaluate(time));
        if (engine::Image* i = image.Get()) i->color.r = c.red.Evaluate(time);
    }
};

engine::AnimatorController* Controller() {
    const Curves& c = Shared();
    auto* clip = engine::Assets::Add(std::make_unique<engine::AnimationClip>(
        "Bob",
        engine::AnimationClipDefinition{
            .loop = true,
            .curves = {
                {.property = AnimatedProperty::LocalPositionX, .curve = c.x},
                {.property = AnimatedProperty::LocalScaleX, .curve = c.scale},
                {.property = AnimatedProperty::LocalScaleY, .curve = c.scale},
                {.property = AnimatedProperty::CanvasGroupAlpha, .curve = c.alpha},
                {.path = "Image", .property = AnimatedProperty::GraphicColorR, .curve = c.red}}}));
    return engine::Assets::Add(
        engine::AnimatorControllerBuilder("Bobbing").State("Bob", clip).Build());
}

void Populate(int count, bool animators) {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    engine::AnimatorController* controller = animators ? Controller() : nullptr;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& panel = engine::GameObject::CreateUI("panel");
        auto& group = panel.AddComponent<engine::CanvasGroup>();
        auto& image = engine::GameObject::CreateUI("Image", &panel).AddComponent<engine::Image>();
        if (animators) {
            panel.AddComponent<engine::Animator>(controller);
        } else {
            auto& hand = panel.AddComponent<HandAnimated>();
            hand.group = &group;
            hand.image = &image;
        }
    }
    // Settle: starts run, the animators bind and the per-frame lists reach their size.
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(kFrame);
}

void Run(benchmark::State& state, bool animators) {
    Populate(static_cast<int>(state.range(0)), animators);
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::Runtime::Frame(kFrame);
    const uint64_t allocations = bench_support::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
    engine::Runtime::ResetAll();
}

void BM_AnimatorsMovingPanels(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_AnimatorsMovingPanels)
    ->RangeMultiplier(4)
    ->Range(250, 4000)
    ->Complexity(benchmark::oN);

void BM_HandWrittenPanelUpdates(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_HandWrittenPanelUpdates)
    ->RangeMultiplier(4)
    ->Range(250, 4000)
    ->Complexity(benchmark::oN);

}  // namespace
