// Labels that did not change hand out their quads without laying anything
// out again and without allocating; a label whose text changes every frame
// costs one layout of its line on top of laying its column out again. The
// baselines are the simplest things doing the same jobs: copying ready quads,
// and the column laid out again for a change that measures no text.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "allocation_counter.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLine = "<b>Catch</b> of the day: <color=#ff600aff>Golden Carp</color>";

void Fresh() {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
}

void Settle() {
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(kFrame);
}

// A column of labels sized to their text.
std::vector<engine::Text*> BuildLabels(int count) {
    Fresh();
    engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& list = engine::GameObject::CreateUI("List", &canvas);
    static_cast<engine::RectTransform&>(list.transform()).SetSizeDelta({400.0f, 0.0f});
    auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
    column.SetChildForceExpandHeight(false);
    list.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    std::vector<engine::Text*> labels;
    for (int i = 0; i < count; ++i) {
        auto& label = engine::GameObject::CreateUI("Label", &list).AddComponent<engine::Text>();
        label.text = kLine;
        label.fontSize = 20;
        labels.push_back(&label);
    }
    Settle();
    return labels;
}

void CountAllocations(benchmark::State& state, uint64_t before) {
    const uint64_t allocations = bench_support::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("an unchanged label allocated");
}

// Baseline: the same quads, ready in a list, copied out.
void BM_CopyReadyQuads(benchmark::State& state) {
    std::vector<engine::Text*> labels = BuildLabels(static_cast<int>(state.range(0)));
    std::vector<engine::UiQuad> ready;
    for (engine::Text* label : labels) label->PopulateQuads(ready);
    std::vector<engine::UiQuad> out;
    out.reserve(ready.size());
    for (auto _ : state) {
        out.clear();
        out.insert(out.end(), ready.begin(), ready.end());
        benchmark::DoNotOptimize(out.data());
    }
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_CopyReadyQuads)->Arg(100);

void BM_UnchangedLabelQuads(benchmark::State& state) {
    std::vector<engine::Text*> labels = BuildLabels(static_cast<int>(state.range(0)));
    std::vector<engine::UiQuad> out;
    for (engine::Text* label : labels) label->PopulateQuads(out);
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        out.clear();
        for (engine::Text* label : labels) label->PopulateQuads(out);
        benchmark::DoNotOptimize(out.data());
    }
    CountAllocations(state, before);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_UnchangedLabelQuads)->Arg(100);

// Baseline: the same column laid out again every frame for a change of its
// spacing, with every label's size already known.
void BM_RelaidColumnFrame(benchmark::State& state) {
    std::vector<engine::Text*> labels = BuildLabels(100);
    auto& column = *labels.front()->GetComponentInParent<engine::VerticalLayoutGroup>();
    float spacing = 0.0f;
    for (auto _ : state) {
        spacing = 1.0f - spacing;
        column.SetSpacing(spacing);
        engine::Runtime::Frame(kFrame);
    }
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_RelaidColumnFrame);

// A counter label in a column of a hundred: its text changes every frame, so
// the column is laid out again and the label's quads made again.
void BM_CounterLabelFrame(benchmark::State& state) {
    std::vector<engine::Text*> labels = BuildLabels(100);
    engine::Text& counter = *labels.front();
    std::vector<engine::UiQuad> out;
    int value = 0;
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        // Short texts live inside the string; the counter itself allocates nothing.
        char digits[8];
        const int length = std::snprintf(digits, sizeof(digits), "%d", value++ % 100000);
        counter.text = std::string_view(digits, static_cast<std::size_t>(length));
        engine::Runtime::Frame(kFrame);
        out.clear();
        counter.PopulateQuads(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocations"] = static_cast<double>(bench_support::AllocationCount() - before) /
                                    static_cast<double>(state.iterations());
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_CounterLabelFrame);

}  // namespace
