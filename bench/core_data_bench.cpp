// Saving and loading the whole record set through the local store, the way
// the settings menu's manual save and the start-up load do it. The file lives
// in the system's temporary folder, so run this where that folder is a real disk.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_folder.hpp"
#include "core/game_data.hpp"
#include "core/local_data_provider.hpp"
#include "core/money_data.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/prefs/prefs.hpp"
#include "quest/quest_data.hpp"

namespace {

namespace fs = std::filesystem;

using Ondravex::Currency::MoneyData;
using Ondravex::Data::GameData;
using Ondravex::Quest::QuestData;

// One folder per benchmark run.
class BenchFolder : public bench_support::BenchFolder {
public:
    BenchFolder() : bench_support::BenchFolder("core-data-bench") {}
};

// A record set as a player deep into the game has it: `quests` quests in
// progress, claimed and saved as events.
std::shared_ptr<GameData> PlayedSet(int quests) {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    GameData::DataProvider() = std::make_shared<Ondravex::Data::LocalDataProvider>();
    auto set = GameData::GetNewInstance(true);
    QuestData& quest = set->GetData<QuestData>();
    for (int i = 0; i < quests; ++i) {
        const std::string key = "Quest_" + std::to_string(i);
        quest.ClaimedQuests.push_back(key + "_Done");
        quest.CurrentQuests.push_back(
            {.QuestKey = key, .Progress = i % 5, .Datas = {"Checkpoint_" + key}});
        quest.SavedEvents.push_back({.EventKey = "Player_Catch_Fish_" + key, .Count = i + 1});
        quest.Spawns.push_back({.ObjectKey = "Chest_" + key, .Picked = i % 2 == 0});
    }
    quest.UnlockedFeatures = {"Map", "Gun"};
    set->GetData<MoneyData>().Count = 20000;
    set->GetData<MoneyData>().Initialized = true;
    return set;
}

bool OpenStore(benchmark::State& state, const BenchFolder& folder) {
    if (state.range(1) == 0) return true;
    if (engine::Prefs::Open(folder.File())) return true;
    state.SkipWithError("the store did not open its file");
    return false;
}

void BM_SaveAllRecords(benchmark::State& state) {
    BenchFolder folder;
    const auto set = PlayedSet(static_cast<int>(state.range(0)));
    if (!OpenStore(state, folder)) return;
    MoneyData& money = set->GetData<MoneyData>();
    bool allSaved = true;
    for (auto _ : state) {
        // A save that matters changes something; the store skips equal values.
        ++money.Count;
        set->SaveAllData([&](bool saved) { allSaved = allSaved && saved; });
    }
    if (!allSaved) state.SkipWithError("a record was not saved");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(set->GetDatas().size()));
    engine::Runtime::ResetAll();
}

void BM_LoadAllRecords(benchmark::State& state) {
    BenchFolder folder;
    PlayedSet(static_cast<int>(state.range(0)));
    if (!OpenStore(state, folder)) return;
    GameData::SaveAll();
    const auto fresh = GameData::GetNewInstance(true);
    for (auto _ : state) {
        fresh->LoadAllData();
        benchmark::DoNotOptimize(fresh->GetData<QuestData>().CurrentQuests.data());
    }
    if (fresh->GetData<MoneyData>().Count != 20000) state.SkipWithError("the records did not load");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(fresh->GetDatas().size()));
    engine::Runtime::ResetAll();
}

// range(0): quests in the quest record; range(1): 1 for the file store, 0 in memory.
BENCHMARK(BM_SaveAllRecords)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_LoadAllRecords)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
