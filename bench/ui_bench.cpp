// An unchanged UI costs nothing per laid-out row and allocates nothing; a
// raycast costs what lies under the point, not what the canvas holds. Each
// figure comes with the simplest thing that does the same job: the frame with
// no UI at all, a bare loop testing every row's rect, and the same list with
// ten rows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "allocation_counter.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/math/rect.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "steady_frames.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRowHeight = 40.0f;
// The view is 600 x 800 in the middle of the 1920 x 1080 screen; the point
// lies over the button of the eighth row showing.
constexpr engine::Vector2 kPoint{1160.0f, 540.0f + 400.0f - 290.0f};

void Settle() {
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(kFrame);
}

void Fresh() {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
}

// A row of an icon, a label and a button, laid out by its own group.
void AddRow(engine::GameObject& parent) {
    engine::GameObject& row = engine::GameObject::CreateUI("Row", &parent);
    static_cast<engine::RectTransform&>(row.transform()).SetSizeDelta({100.0f, kRowHeight});
    row.AddComponent<engine::Image>();
    row.AddComponent<engine::HorizontalLayoutGroup>();
    engine::GameObject::CreateUI("Icon", &row).AddComponent<engine::Image>();
    engine::GameObject::CreateUI("Label", &row).AddComponent<engine::Text>().text = "Row";
    engine::GameObject& button = engine::GameObject::CreateUI("Button", &row);
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>();
}

// A masked scroll view whose content column holds the rows, scrolled so that
// the rows showing come from the middle of a long list. Answers the content.
engine::RectTransform& BuildScrollList(int rows) {
    Fresh();
    engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& view = engine::GameObject::CreateUI("ScrollView", &canvas);
    auto& viewRect = static_cast<engine::RectTransform&>(view.transform());
    viewRect.SetSizeDelta({600.0f, 800.0f});
    view.AddComponent<engine::Image>();
    view.AddComponent<engine::Mask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();

    engine::GameObject& content = engine::GameObject::CreateUI("Content", &view);
    auto& contentRect = static_cast<engine::RectTransform&>(content.transform());
    contentRect.SetAnchorMin({0.0f, 1.0f});
    contentRect.SetAnchorMax({1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({0.0f, 0.0f});
    contentRect.SetAnchoredPosition({0.0f, 0.0f});
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetChildControlHeight(false);
    column.SetChildForceExpandHeight(false);
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.content = &contentRect;
    scroll.viewport = &viewRect;
    scroll.horizontal = false;
    for (int i = 0; i < rows; ++i) AddRow(content);
    Settle();
    const int scrolledRows = std::max(0, rows / 2 - 10);
    contentRect.SetAnchoredPosition({0.0f, static_cast<float>(scrolledRows) * kRowHeight});
    Settle();
    return contentRect;
}

// An unmasked list of rows straight under the canvas, at several sizes.
void BuildList(int rows) {
    Fresh();
    engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& list = engine::GameObject::CreateUI("List", &canvas);
    auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
    column.SetChildControlHeight(false);
    column.SetChildForceExpandHeight(false);
    list.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < rows; ++i) AddRow(list);
    Settle();
}

constexpr const char* kAllocated = "a steady frame or raycast allocated";

void CountAllocations(benchmark::State& state, uint64_t before) {
    bench_support::ExpectNoAllocations(state, before, kAllocated);
}

// --- idle frames ---------------------------------------------------------------

// Baseline: the same frame with no UI at all.
void BM_FrameWithoutUi(benchmark::State& state) {
    Fresh();
    Settle();
    bench_support::RunSteadyFrames(state, kFrame, kAllocated);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_FrameWithoutUi);

void BM_IdleScrollListFrame(benchmark::State& state) {
    BuildScrollList(static_cast<int>(state.range(0)));
    bench_support::RunSteadyFrames(state, kFrame, kAllocated);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_IdleScrollListFrame)->Arg(10)->Arg(1000);

void BM_IdleUiFrame(benchmark::State& state) {
    BuildList(static_cast<int>(state.range(0)));
    bench_support::RunSteadyFrames(state, kFrame, kAllocated);
    state.SetComplexityN(state.range(0));
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_IdleUiFrame)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN);

// --- raycasts --------------------------------------------------------------------

// Baseline: a bare loop testing every row's screen rect.
void BM_BareRectContainment(benchmark::State& state) {
    std::vector<engine::Rect> rects;
    for (int i = 0; i < state.range(0); ++i)
        rects.emplace_back(660.0f, 940.0f - static_cast<float>(i + 1) * kRowHeight, 600.0f,
                           kRowHeight);
    for (auto _ : state) {
        int hits = 0;
        for (const engine::Rect& r : rects) hits += r.Contains(kPoint) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_BareRectContainment)->Arg(1000);

void BM_RaycastScrollList(benchmark::State& state) {
    BuildScrollList(static_cast<int>(state.range(0)));
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAll(kPoint, hits);
    if (hits.empty() || hits.front().gameObject->name != "Button")
        state.SkipWithError("the point misses the row's button");
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        engine::EventSystem::RaycastAll(kPoint, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    CountAllocations(state, before);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_RaycastScrollList)->Arg(10)->Arg(1000);

// A drag: the list moves a pixel and the pointer raycasts again, which works
// out again only the bounds above the moved content.
void BM_ScrollAndRaycast(benchmark::State& state) {
    engine::RectTransform& content = BuildScrollList(static_cast<int>(state.range(0)));
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAll(kPoint, hits);
    float step = 1.0f;
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        content.SetAnchoredPosition(content.anchoredPosition() + engine::Vector2(0.0f, step));
        step = -step;
        engine::EventSystem::RaycastAll(kPoint, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    CountAllocations(state, before);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_ScrollAndRaycast)->Arg(10)->Arg(1000);

void BM_RaycastAll(benchmark::State& state) {
    BuildList(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::EventSystem::RaycastAll({960, 540}));
    state.SetComplexityN(state.range(0));
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_RaycastAll)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN);

}  // namespace
