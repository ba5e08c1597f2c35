// Drawing a test scene of 2,000 primitive objects under a full menu canvas at
// 1280 x 720. The draw lists are built by one walk of the scene and the
// canvases; the figure to compare them with is a bare loop that only copies
// every object's placement into a list. Drawn in a window (where a display
// exists), a frame reports its draw calls, and is compared with the same
// lists built once and only submitted again. No steady frame allocates.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.hpp"
#include "engine/app/application.hpp"
#include "engine/app/frame_steps.hpp"
#include "engine/app/runtime.hpp"
#include "engine/assets/assets.hpp"
#include "engine/camera/camera.hpp"
#include "engine/math/matrix4x4.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/scene_draw_list.hpp"
#include "engine/render/ui_draw_list.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/text.hpp"
#include "engine/window/gl_renderer.hpp"
#include "engine/window/window.hpp"
#include "engine/window/window_runner.hpp"

namespace {

constexpr int kObjects = 2000;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

engine::RectTransform& RectOf(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.transform());
}

engine::GameObject& Panel(engine::GameObject& parent, engine::Vector2 position,
                          engine::Vector2 size, engine::Color color) {
    engine::GameObject& panel = engine::GameObject::CreateUI("Panel", &parent);
    RectOf(panel).SetSizeDelta(size);
    RectOf(panel).SetAnchoredPosition(position);
    panel.AddComponent<engine::Image>().color = color;
    return panel;
}

// A menu as the game shows one: a dimmed backdrop, a window with a title bar,
// a masked list of rows (icon, label, button) and a row of tabs below.
void BuildMenu() {
    engine::GameObject& root = engine::GameObject::CreateUI("Menu");
    root.AddComponent<engine::Canvas>().sortingOrder = 10;
    root.AddComponent<engine::CanvasGroup>().SetAlpha(0.95f);
    Panel(root, {0, 0}, {kWidth, kHeight}, {0, 0, 0, 0.4f});
    engine::GameObject& window = Panel(root, {0, 0}, {900, 600}, {0.15f, 0.15f, 0.2f, 1});
    Panel(window, {0, 270}, {900, 60}, {0.3f, 0.3f, 0.5f, 1});
    engine::GameObject& list = Panel(window, {0, -20}, {860, 440}, {0.1f, 0.1f, 0.1f, 1});
    list.AddComponent<engine::Mask>();
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& row =
            Panel(list, {0, 200.0f - i * 44.0f}, {840, 40}, {0.2f, 0.2f, 0.25f, 1});
        Panel(row, {-390, 0}, {36, 36}, {0.8f, 0.6f, 0.2f, 1});
        engine::GameObject& label = engine::GameObject::CreateUI("Label", &row);
        label.AddComponent<engine::Text>().text = "Row " + std::to_string(i);
        engine::GameObject& button = Panel(row, {360, 0}, {100, 32}, {0.2f, 0.6f, 0.3f, 1});
        button.AddComponent<engine::Button>();
    }
    for (int i = 0; i < 5; ++i)
        Panel(window, {-360.0f + i * 180.0f, -275}, {160, 40}, {0.25f, 0.25f, 0.35f, 1});
}

// 2,000 primitives of five shapes and four materials on a grid in front of the camera.
void BuildScene() {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    eye.AddComponent<engine::Camera>();
    eye.transform().SetPosition({0, 20, -30});
    eye.transform().SetEulerAngles({30, 0, 0});
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.AddComponent<engine::Light>();
    sun.transform().SetEulerAngles({50, -30, 0});

    std::vector<engine::Material*> materials;
    for (int i = 0; i < 4; ++i)
        materials.push_back(engine::Assets::Add(std::make_unique<engine::Material>(
            "Material " + std::to_string(i), engine::Color(0.2f * i, 0.5f, 1 - 0.2f * i))));
    const engine::PrimitiveType shapes[] = {
        engine::PrimitiveType::Cube, engine::PrimitiveType::Sphere, engine::PrimitiveType::Capsule,
        engine::PrimitiveType::Cylinder, engine::PrimitiveType::Cube};
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject& object = engine::Primitives::Create(shapes[i % 5]);
        object.transform().SetPosition(
            {static_cast<float>(i % 50) * 1.5f - 37, 0, static_cast<float>(i / 50) * 1.5f});
        object.GetComponent<engine::MeshRenderer>()->sharedMaterials = {
            materials[static_cast<std::size_t>(i % 4)]};
    }
    BuildMenu();
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(1.0f / 60.0f);
}

void BM_BuildDrawLists(benchmark::State& state) {
    BuildScene();
    engine::SceneDrawList scene;
    engine::UIDrawList ui;
    scene.Build(engine::Camera::main());
    ui.Build();
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        scene.Build(engine::Camera::main());
        ui.Build();
        benchmark::DoNotOptimize(scene.instances().data());
    }
    state.counters["allocations/frame"] =
        static_cast<double>(bench_support::AllocationCount() - before) /
        static_cast<double>(state.iterations());
    state.counters["batches"] = static_cast<double>(scene.batches().size());
    state.counters["instances"] = static_cast<double>(scene.instances().size());
    state.counters["ui commands"] = static_cast<double>(ui.commands().size());
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_BuildDrawLists)->Unit(benchmark::kMicrosecond);

// The simplest thing that does the scene walk's job: every object's placement copied into a list.
void BM_BareCopyOfPlacements(benchmark::State& state) {
    BuildScene();
    std::vector<const engine::Transform*> transforms;
    const engine::Scene& active = engine::SceneManager::GetActiveScene();
    for (int i = 0; i < active.rootCount(); ++i)
        if (active.GetRoot(i).GetComponent<engine::MeshRenderer>() != nullptr)
            transforms.push_back(&active.GetRoot(i).transform());
    std::vector<engine::Matrix4x4> placements;
    placements.reserve(transforms.size());
    for (auto _ : state) {
        placements.clear();
        for (const engine::Transform* t : transforms) placements.push_back(t->localToWorldMatrix());
        benchmark::DoNotOptimize(placements.data());
    }
    state.counters["instances"] = static_cast<double>(placements.size());
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_BareCopyOfPlacements)->Unit(benchmark::kMicrosecond);

// The window the drawing benchmarks share; null where no display can be had.
engine::Window* BenchWindow() {
    static std::unique_ptr<engine::Window> window = [] {
        std::string error;
        auto opened = engine::Window::Open(
            {.title = "Gorlanveil bench", .width = kWidth, .height = kHeight}, error);
        if (opened) opened->SetVsync(false);
        return opened;
    }();
    return window.get();
}

// A whole frame's drawing: both lists built, submitted, and finished by the
// graphics card (the software renderer here), then shown.
void BM_DrawFrameInWindow(benchmark::State& state) {
    engine::Window* window = BenchWindow();
    if (window == nullptr) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    BuildScene();
    window->UpdateScreen();
    engine::WindowRunner runner(*window);
    runner.RunFrames(3);
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        engine::FrameSteps::Run(engine::FrameStep::Drawing);
        window->renderer().Finish();
        window->SwapBuffers();
    }
    state.counters["allocations/frame"] =
        static_cast<double>(bench_support::AllocationCount() - before) /
        static_cast<double>(state.iterations());
    state.counters["draw calls/frame"] = runner.drawCalls();
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_DrawFrameInWindow)->Unit(benchmark::kMillisecond);

// The same frame's lists built once and only submitted again: what the walk adds is the difference.
void BM_ResubmitBuiltLists(benchmark::State& state) {
    engine::Window* window = BenchWindow();
    if (window == nullptr) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    BuildScene();
    window->UpdateScreen();
    engine::SceneDrawList scene;
    engine::UIDrawList ui;
    scene.Build(engine::Camera::main());
    ui.Build();
    window->renderer().Draw(scene, ui, window->drawableWidth(), window->drawableHeight());
    for (auto _ : state) {
        window->renderer().Draw(scene, ui, window->drawableWidth(), window->drawableHeight());
        window->renderer().Finish();
        window->SwapBuffers();
    }
    state.counters["draw calls/frame"] = window->renderer().drawCalls();
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_ResubmitBuiltLists)->Unit(benchmark::kMillisecond);

}  // namespace
