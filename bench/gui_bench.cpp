// The immediate-mode GUI pass: what a button costs over an OnGUI that draws
// nothing, and proof that a steady pass allocates nothing (labels longer than
// a short string's inline room included).

#include <benchmark/benchmark.h>

#include "allocation_counter.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/gui/gui.hpp"
#include "engine/object/game_object.hpp"

namespace {

class ButtonRow : public engine::Behaviour {
public:
    float y = 0;
    int clicks = 0;
    void OnGUI() override {
        if (engine::GUI::Button({10, y, 150, 30}, "Harbor/Stormy Night")) ++clicks;
    }
};

class EmptyGui : public engine::Behaviour {
public:
    int calls = 0;
    void OnGUI() override { benchmark::DoNotOptimize(++calls); }
};

template <class T>
void Populate(int count) {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    for (int i = 0; i < count; ++i) {
        auto& behaviour = engine::GameObject::Create("gui").AddComponent<T>();
        if constexpr (requires { behaviour.y; }) behaviour.y = static_cast<float>(i % 20) * 40;
    }
    // Settle: starts run and the draw list reaches its final size.
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(1.0f / 60.0f);
}

template <class T>
void GuiPass(benchmark::State& state) {
    Populate<T>(static_cast<int>(state.range(0)));
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::GUI::RunPass();
    bench_support::ExpectNoAllocations(state, before, "a steady GUI pass allocated");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Runtime::ResetAll();
}

void BM_GuiPassOfButtons(benchmark::State& state) {
    GuiPass<ButtonRow>(state);
}
// The baseline: the same walk, each OnGUI drawing nothing.
void BM_GuiPassOfEmptyOnGUI(benchmark::State& state) {
    GuiPass<EmptyGui>(state);
}
BENCHMARK(BM_GuiPassOfButtons)->Arg(1000);
BENCHMARK(BM_GuiPassOfEmptyOnGUI)->Arg(1000);

}  // namespace
