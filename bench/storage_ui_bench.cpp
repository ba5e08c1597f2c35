// The backpack layer in a frame: idle (closed, and open with nothing held),
// and with a stack carried over another slot, where the view raycasts the UI
// and previews an exchange every frame. Baselines: the same frame without
// the layer, and the one raycast a carried stack needs per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "allocation_counter.hpp"
#include "core/game_data.hpp"
#include "core/local_data_provider.hpp"
#include "core/sequence_controller.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/assets/assets.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "scenes/prefabs/storage_prefabs.hpp"
#include "steady_frames.hpp"
#include "storage/holdable_storage.hpp"
#include "storage/ox_item.hpp"
#include "storage/storage_slot.hpp"
#include "ui/ox_menu_manager.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Fresh() {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    // The menus' sounds have no sound controller here; that is not what is measured.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    Ondravex::SequenceController::Init();
    Ondravex::Data::GameData::DataProvider() =
        std::make_shared<Ondravex::Data::LocalDataProvider>();
    Ondravex::Data::GameData::GetNewInstance(true);
}

void Settle() {
    for (int i = 0; i < 30; ++i) engine::Runtime::Frame(kFrame);
}

engine::Vector2 Middle(const engine::Component& component) {
    const auto corners =
        static_cast<const engine::RectTransform&>(component.transform()).GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The layer under a bare root, every slot of the backpack and the hot bar filled.
Ondravex::Storage::Backpack& BuildLayer() {
    Fresh();
    auto item = std::make_unique<Ondravex::Storage::OXItem>();
    item->name = "Catch";
    item->Key = "Catch";
    Ondravex::Storage::Item* kind = engine::Assets::Add(std::move(item));
    engine::GameObject& object = engine::GameObject::CreateUI("UI");
    object.SetActive(false);
    object.AddComponent<engine::Canvas>();
    auto& root = object.AddComponent<Ondravex::UI::Sample::OXMenuManager>();
    Ondravex::Storage::Backpack* backpack = Gorlanveil::StoragePrefabs::CreateBackpack(
        root, &engine::GameObject::Create("Drop").transform());
    object.SetActive(true);
    Settle();
    for (Ondravex::Storage::Storage* storage :
         {static_cast<Ondravex::Storage::Storage*>(backpack),
          static_cast<Ondravex::Storage::Storage*>(backpack->holdableStorage.Get())})
        for (const auto& slot : storage->Items) slot->TryInsert(kind, 5);
    return *backpack;
}

constexpr const char* kAllocated = "a steady frame allocated";

void CountAllocations(benchmark::State& state, uint64_t before) {
    bench_support::ExpectNoAllocations(state, before, kAllocated);
}

void BM_FrameWithoutBackpack(benchmark::State& state) {
    Fresh();
    Settle();
    bench_support::RunSteadyFrames(state, kFrame, kAllocated);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_FrameWithoutBackpack);

void BM_IdleBackpackFrame(benchmark::State& state) {
    Ondravex::Storage::Backpack& backpack = BuildLayer();
    if (state.range(0) == 1) {
        backpack.open();
        Settle();
    }
    bench_support::RunSteadyFrames(state, kFrame, kAllocated);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_IdleBackpackFrame)->ArgName("open")->Arg(0)->Arg(1);

// Baseline of the carried stack: the one raycast under the pointer it needs a frame.
void BM_RaycastOverTheBackpack(benchmark::State& state) {
    Ondravex::Storage::Backpack& backpack = BuildLayer();
    backpack.open();
    Settle();
    std::vector<engine::RaycastResult> hits;
    const engine::Vector2 point = Middle(*backpack.slots[7]);
    engine::EventSystem::RaycastAll(point, hits);
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        engine::EventSystem::RaycastAll(point, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    CountAllocations(state, before);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_RaycastOverTheBackpack);

// Slot 0 lifted and held over slot 7: a full frame of the exchange preview.
void BM_CarriedStackFrame(benchmark::State& state) {
    Ondravex::Storage::Backpack& backpack = BuildLayer();
    backpack.open();
    Settle();
    Ondravex::Storage::StorageSlot& lifted = *backpack.slots[0];
    engine::EventSystem::PointerDown(Middle(lifted));
    for (int i = 0; i < 20; ++i) engine::Runtime::Frame(kFrame);
    engine::EventSystem::PointerMove(Middle(*backpack.slots[7]));
    Settle();
    if (!lifted.IsDragging() || lifted.DragTarget() != backpack.slots[7].Get())
        state.SkipWithError("the stack is not carried over slot 7");
    bench_support::RunSteadyFrames(state, kFrame, kAllocated);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_CarriedStackFrame);

}  // namespace
