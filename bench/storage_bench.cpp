// Adding and taking across a full backpack-sized storage with a hot bar
// connected: the walks every add, take and room test makes over the slots.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "storage/ox_item.hpp"
#include "storage/storage.hpp"

namespace {

using Ondravex::Storage::Item;
using Ondravex::Storage::ItemCollection;
using Ondravex::Storage::Storage;
using Ondravex::Storage::StorageData;

constexpr int kSlots = 200;
constexpr int kBarSlots = 10;

class BenchStorage : public Storage {
public:
    using Storage::Init;
    Storage* ConnectedStorages() const override { return connected.Get(); }
    engine::Ref<Storage> connected;
};

Item& Define(const std::string& key) {
    auto item = std::make_unique<Ondravex::Storage::OXItem>();
    item->name = key;
    item->Key = key;
    return *engine::Assets::Add(std::move(item));
}

// A storage of kSlots slots and its hot bar. With `spread`, every other slot
// holds a part stack of "Catch" and the rest hold other kinds; without, every
// slot holds a kind of its own and the hot bar is empty.
struct Scene {
    explicit Scene(bool spread) {
        engine::Runtime::ResetAll();
        engine::Application::SetPlaying(true);
        catchItem = &Define("Catch");
        std::vector<engine::Ref<Item>> references{catchItem};
        StorageData saved;
        for (int i = 0; i < kSlots; ++i) {
            if (spread && i % 2 == 0) {
                saved.Items.push_back({.Key = "Catch", .Data = {}, .Count = 60});
                continue;
            }
            const std::string key = "Kind" + std::to_string(i);
            references.emplace_back(&Define(key));
            saved.Items.push_back({.Key = key, .Data = {}, .Count = 64});
        }
        own = &engine::GameObject::Create("Backpack").AddComponent<BenchStorage>();
        bar = &engine::GameObject::Create("HotBar").AddComponent<BenchStorage>();
        Storage::FillReferences(*own, references);
        own->SlotCount = kSlots;
        own->Init(saved);
        bar->SlotCount = kBarSlots;
        bar->Init({});
        own->connected = bar;
    }
    ~Scene() { engine::Runtime::ResetAll(); }

    Item* catchItem = nullptr;
    BenchStorage* own = nullptr;
    BenchStorage* bar = nullptr;
};

// Every own slot is full of another kind, so the add and the take walk all
// of them before they reach the hot bar.
void BM_AddAndTakeThroughTheConnectedStorage(benchmark::State& state) {
    Scene scene(false);
    bool allDone = true;
    for (auto _ : state) {
        scene.own->AddItem(scene.catchItem, 5, {}, [&] { allDone = false; });
        scene.own->TakeItem("Catch", 5, {}, [&] { allDone = false; });
    }
    if (!allDone) state.SkipWithError("an add or a take failed");
    state.SetItemsProcessed(state.iterations() * 2);
}

// A hundred stacks of one kind among other kinds: each add and take of 400
// spans several of them, and the add walks every slot for a stack to top up.
void BM_AddAndTakeAcrossPartStacks(benchmark::State& state) {
    Scene scene(true);
    bool allDone = true;
    for (auto _ : state) {
        scene.own->AddItem(scene.catchItem, 400, {}, [&] { allDone = false; });
        scene.own->TakeItem("Catch", 400, {}, [&] { allDone = false; });
    }
    if (!allDone) state.SkipWithError("an add or a take failed");
    state.SetItemsProcessed(state.iterations() * 2);
}

// The room test of a request of several collections over the same slots.
void BM_EnoughForAListOfCollections(benchmark::State& state) {
    Scene scene(true);
    const std::vector<ItemCollection> items(8, {.Item = scene.catchItem, .Count = 50});
    for (auto _ : state) benchmark::DoNotOptimize(scene.own->Enough(items));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_AddAndTakeThroughTheConnectedStorage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddAndTakeAcrossPartStacks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnoughForAListOfCollections)->Unit(benchmark::kMicrosecond);

}  // namespace
