// The timing runners in steady state: thousands of pending deferred calls and
// running sequences stepped every frame, at no allocation; and the background
// music's auto-advance crossing track ends, against a source switched by hand.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "allocation_counter.hpp"
#include "core/delay.hpp"
#include "core/delay_controller.hpp"
#include "core/sequence.hpp"
#include "core/sequence_controller.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"
#include "sound/sound_controller.hpp"
#include "sound/sound_settings.hpp"

namespace {

constexpr int kPendingCalls = 10000;
constexpr int kRunningSequences = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// Far enough away that nothing falls due or ends while the benchmark runs.
constexpr float kFarAway = 1.0e6f;

void BM_TimingRunnersSteadyFrame(benchmark::State& state) {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    Ondravex::DelayController::Init();
    Ondravex::SequenceController::Init();

    int fired = 0;
    float progress = 0.0f;
    for (int i = 0; i < kPendingCalls; ++i) Delay::Wait(kFarAway, [&fired] { ++fired; });
    for (int i = 0; i < kRunningSequences; ++i)
        Sequence::Start(kFarAway, Easing::ElasticInOut, [&progress](float t) { progress += t; });
    // Settle: the runners start and the per-frame lists reach their final size.
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(kFrame);

    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::Runtime::Frame(kFrame);
    const uint64_t allocations = bench_support::AllocationCount() - before;

    benchmark::DoNotOptimize(progress);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["pending calls"] = static_cast<double>(Delay::singleton->Calls().size());
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
    if (fired != 0 || Delay::singleton->Calls().size() != kPendingCalls)
        state.SkipWithError("a pending call fell due");
    state.SetItemsProcessed(state.iterations() * (kPendingCalls + kRunningSequences));
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_TimingRunnersSteadyFrame);

// Short tracks and a fixed number of frames, so every run crosses thousands of track ends.
constexpr float kTrackLength = 0.1f;
constexpr int kMusicFrames = 30000;
// Frames run before measuring: the first advances fill the runner's list to its size.
constexpr int kSettleFrames = 60;

void StartTimedRun() {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    Ondravex::DelayController::Init();
    Ondravex::SequenceController::Init();
}

std::vector<engine::Ref<engine::AudioClip>> Tracks() {
    std::vector<engine::Ref<engine::AudioClip>> tracks;
    for (const char* name : {"Reel", "Shanty", "Tide"})
        tracks.emplace_back(
            engine::Assets::Add(std::make_unique<engine::AudioClip>(name, kTrackLength)));
    return tracks;
}

// Counts the controller's track changes.
class CountingSoundController : public Ondravex::Sounds::SoundController {
public:
    int picks = 0;
    void RandomizeBackgroundMusic(float fadeDuration, Callback onCompleted) override {
        ++picks;
        SoundController::RandomizeBackgroundMusic(fadeDuration, std::move(onCompleted));
    }
};

void BM_MusicAutoAdvance(benchmark::State& state) {
    StartTimedRun();
    auto& settings = *engine::Assets::Add(
        std::make_unique<Ondravex::Sounds::SoundSettings>("Bench Sound Settings"));
    settings.BackgroundMusics = Tracks();
    settings.Persistent = false;
    engine::GameObject& host = engine::GameObject::Create("Sound Controller");
    host.SetActive(false);
    auto& controller = host.AddComponent<CountingSoundController>();
    controller.Settings = &settings;
    controller.AudioPool = 1;
    host.SetActive(true);
    for (int i = 0; i < kSettleFrames; ++i) engine::Runtime::Frame(kFrame);

    const int picksBefore = controller.picks;
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::Runtime::Frame(kFrame);
    const uint64_t allocations = bench_support::AllocationCount() - before;

    const int trackChanges = controller.picks - picksBefore;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["track changes"] = static_cast<double>(trackChanges);
    if (allocations != 0) state.SkipWithError("a frame allocated, track change or not");
    if (trackChanges == 0) state.SkipWithError("no track ended while measuring");
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_MusicAutoAdvance)->Iterations(kMusicFrames);

// The simplest thing that does the same job: one looping source whose clip a
// behaviour switches by hand when the track's length is up.
class HandAdvancer : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::AudioClip>> tracks;
    engine::AudioSource* source = nullptr;
    float left = 0;
    int changes = 0;
    void Update() override {
        left -= engine::Time::deltaTime();
        if (left > 0) return;
        engine::AudioClip* next = tracks[static_cast<std::size_t>(changes) % tracks.size()].Get();
        ++changes;
        source->SetClip(next);
        source->Play();
        left = next->length;
    }
};

void BM_MusicAdvancedByHand(benchmark::State& state) {
    StartTimedRun();
    engine::GameObject& host = engine::GameObject::Create("Music");
    auto& source = host.AddComponent<engine::AudioSource>();
    source.loop = true;
    auto& advancer = host.AddComponent<HandAdvancer>();
    advancer.tracks = Tracks();
    advancer.source = &source;
    for (int i = 0; i < kSettleFrames; ++i) engine::Runtime::Frame(kFrame);

    const int changesBefore = advancer.changes;
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::Runtime::Frame(kFrame);
    const uint64_t allocations = bench_support::AllocationCount() - before;

    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["track changes"] = static_cast<double>(advancer.changes - changesBefore);
    if (allocations != 0) state.SkipWithError("a frame allocated");
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_MusicAdvancedByHand)->Iterations(kMusicFrames);

}  // namespace
