// The key-value store under the game's load: one save is one SetString of a
// record's text, committed before the call returns. The file lives in the
// system's temporary folder, so run this where that folder is a real disk.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_folder.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/key_value_store.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kKeyCount = 16;  // about as many records as the game saves

// One folder per benchmark run.
class BenchFolder : public bench_support::BenchFolder {
public:
    BenchFolder() : bench_support::BenchFolder("prefs-bench") {}
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    keys.reserve(kKeyCount);
    for (int i = 0; i < kKeyCount; ++i) keys.push_back("Record" + std::to_string(i) + "1.0");
    return keys;
}

// Where the digits of the "Saved" stamp end in RecordText.
constexpr std::size_t kStampEnd = 22;

// Shaped like a saved record of a few hundred bytes.
std::string RecordText(int64_t bytes) {
    std::string text = R"({"Saved":"000000000000","Count":20000,"Items":[)";
    while (static_cast<int64_t>(text.size()) < bytes) text += R"({"Id":17,"Amount":3},)";
    text.back() = ']';
    return text + "}";
}

void SetString(benchmark::State& state, engine::KeyValueStore store) {
    if (!store.IsPersistent() && state.range(1) != 0) {
        state.SkipWithError("the store did not open its file");
        return;
    }
    const std::vector<std::string> keys = Keys();
    std::string value = RecordText(state.range(0));
    std::size_t next = 0;
    int64_t count = 0;
    for (auto _ : state) {
        // SQLite writes nothing for a value equal to the stored one; a save
        // that matters changes the record.
        const std::string stamp = std::to_string(++count);
        value.replace(kStampEnd - stamp.size(), stamp.size(), stamp);
        benchmark::DoNotOptimize(store.SetString(keys[next], value));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(value.size()));
}

void BM_SetString_WalNormal(benchmark::State& state) {
    BenchFolder folder;
    SetString(state,
              engine::KeyValueStore::Open(folder.File(), engine::KeyValueStore::Sync::Normal));
}

void BM_SetString_WalFull(benchmark::State& state) {
    BenchFolder folder;
    SetString(state, engine::KeyValueStore::Open(folder.File(), engine::KeyValueStore::Sync::Full));
}

void BM_SetString_InMemory(benchmark::State& state) {
    SetString(state, engine::KeyValueStore());
}

void BM_GetString(benchmark::State& state) {
    BenchFolder folder;
    engine::KeyValueStore store = engine::KeyValueStore::Open(folder.File());
    const std::vector<std::string> keys = Keys();
    const std::string value = RecordText(state.range(0));
    for (const std::string& key : keys) store.SetString(key, value);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetString(keys[next]));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// range(0): bytes per value; range(1): 1 when the store must be a file.
BENCHMARK(BM_SetString_WalNormal)
    ->Args({256, 1})
    ->Args({16384, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_SetString_WalFull)
    ->Args({256, 1})
    ->Args({16384, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_SetString_InMemory)
    ->Args({256, 0})
    ->Args({16384, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_GetString)->Arg(256)->Arg(16384)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
