// An unchanged UI costs a fingerprint per layout component per frame and
// allocates nothing; a raycast costs a walk of the canvases.

#include <benchmark/benchmark.h>

#include "allocation_counter.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {

// A list of rows, each a laid-out row of an icon, a label and a button.
void BuildList(int rows) {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& list = engine::GameObject::CreateUI("List", &canvas);
    auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
    column.childControlHeight = false;
    column.childForceExpandHeight = false;
    list.AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < rows; ++i) {
        engine::GameObject& row = engine::GameObject::CreateUI("Row", &list);
        row.AddComponent<engine::Image>();
        row.AddComponent<engine::HorizontalLayoutGroup>();
        engine::GameObject::CreateUI("Icon", &row).AddComponent<engine::Image>();
        engine::GameObject::CreateUI("Label", &row).AddComponent<engine::Text>().text = "Row";
        engine::GameObject& button = engine::GameObject::CreateUI("Button", &row);
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
    }
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(1.0f / 60.0f);
}

void BM_IdleUiFrame(benchmark::State& state) {
    BuildList(static_cast<int>(state.range(0)));
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::Runtime::Frame(1.0f / 60.0f);
    const uint64_t allocations = bench_support::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("an unchanged UI frame allocated");
    state.SetComplexityN(state.range(0));
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_IdleUiFrame)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN);

void BM_RaycastAll(benchmark::State& state) {
    BuildList(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::EventSystem::RaycastAll({960, 540}));
    state.SetComplexityN(state.range(0));
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_RaycastAll)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN);

}  // namespace
