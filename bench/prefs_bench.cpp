// The key-value store under the game's load: one save is one SetString of a
// record's text, committed before the call returns, and the log flushed about
// once a second of play. The baseline is the least a durable save could cost:
// the same bytes written and fdatasync'ed, nothing else. The files live in the
// system's temporary folder, so run this where that folder is a real disk.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_folder.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/key_value_store.hpp"
#include "engine/prefs/prefs.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kKeyCount = 16;  // about as many records as the game saves
constexpr int kFramesPerSecond = 60;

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

// Stamps the value so that it differs from the last one saved.
void Restamp(std::string& value, int64_t count) {
    const std::string stamp = std::to_string(count);
    value.replace(kStampEnd - stamp.size(), stamp.size(), stamp);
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
        Restamp(value, ++count);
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

// One iteration is a second of play with a save every frame; only the
// end-of-frame flushes are timed, so the time is what they cost per second.
void BM_PeriodicSync_PerSecondOfPlay(benchmark::State& state) {
    BenchFolder folder;
    engine::Prefs::SyncClock::time_point now{};
    engine::Prefs::SetSyncClock([&now] { return now; });
    if (!engine::Prefs::Open(folder.File())) {
        state.SkipWithError("the store did not open its file");
        engine::Prefs::SetSyncClock({});
        return;
    }
    constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / kFramesPerSecond + 1);
    const std::vector<std::string> keys = Keys();
    std::string value = RecordText(state.range(0));
    std::size_t next = 0;
    int64_t count = 0;
    int64_t flushes = 0;
    for (auto _ : state) {
        std::chrono::steady_clock::duration flushing{};
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            Restamp(value, ++count);
            engine::Prefs::SetString(keys[next], value);
            next = (next + 1) % keys.size();
            now += kFrame;
            const auto start = std::chrono::steady_clock::now();
            engine::Prefs::EndFrame();
            flushing += std::chrono::steady_clock::now() - start;
            if (!engine::Prefs::HasUnsyncedChanges()) ++flushes;
        }
        state.SetIterationTime(std::chrono::duration<double>(flushing).count());
    }
    state.counters["flushes_per_second"] =
        static_cast<double>(flushes) / static_cast<double>(state.iterations());
    engine::Prefs::Close();
    engine::Prefs::SetSyncClock({});
}

void BM_BareWriteAndFdatasync(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.File().replace_filename("bare-write").string();
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot create the file");
        return;
    }
    std::string value = RecordText(state.range(0));
    int64_t count = 0;
    bool written = true;
    for (auto _ : state) {
        Restamp(value, ++count);
        written &= pwrite(fd, value.data(), value.size(), 0) == static_cast<ssize_t>(value.size());
        written &= fdatasync(fd) == 0;
    }
    close(fd);
    if (!written) state.SkipWithError("a write or a flush failed");
    state.SetItemsProcessed(state.iterations());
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
    ->Args({1024, 1})
    ->Args({16384, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_SetString_WalFull)
    ->Args({256, 1})
    ->Args({1024, 1})
    ->Args({16384, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_SetString_InMemory)
    ->Args({256, 0})
    ->Args({16384, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
// range(0): bytes per save.
BENCHMARK(BM_PeriodicSync_PerSecondOfPlay)
    ->Arg(1024)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(BM_BareWriteAndFdatasync)->Arg(1024)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_GetString)->Arg(256)->Arg(16384)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
