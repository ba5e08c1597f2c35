// The input step with the player's actions: idle, and with the mouse looking
// around every frame (a message to the player each frame). Neither allocates.
// The baseline does the same job by hand: five held-key checks and, when
// looking, one call to the receiver with the frame's mouse delta.

#include <benchmark/benchmark.h>

#include <array>
#include <functional>

#include "allocation_counter.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/input/input_source.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/player_input.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/cursor.hpp"

namespace {

class Counter : public engine::Behaviour, public engine::IInputMessageReceiver {
public:
    float looked = 0;
    void OnInputMessage(std::string_view, const engine::InputValue& value) override {
        looked += value.Get<engine::Vector2>().x;
    }
};

// Moves the mouse back and forth by a pixel each step, as a look around would.
class Wiggle final : public engine::InputSource {
public:
    bool moving = false;
    void Poll(engine::InputEventQueue& queue) override {
        if (!moving) return;
        x_ = x_ > 100 ? 100 : 101;
        queue.Push(engine::InputEvent::PointerMove({x_, 100}));
    }

private:
    float x_ = 100;
};

bool SetUpPlayer() {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    engine::InputActionAsset* actions = engine::InputActionAsset::Load("input/player_actions.json");
    if (actions == nullptr) return false;
    engine::GameObject& player = engine::GameObject::Create("player");
    auto& input = player.AddComponent<engine::PlayerInput>();
    input.defaultActionMap = "Player";
    input.SetActions(actions);
    player.AddComponent<Counter>();
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    return true;
}

void RunInputStep(benchmark::State& state, bool looking) {
    Wiggle wiggle;
    if (!SetUpPlayer()) {
        state.SkipWithError("input/player_actions.json did not load");
        return;
    }
    wiggle.moving = looking;
    // Warm: the queue and the message list reach their size.
    for (int i = 0; i < 3; ++i) engine::InputSystem::Sample();
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) engine::InputSystem::Sample();
    const uint64_t allocations = bench_support::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a steady input step allocated");
    engine::Runtime::ResetAll();
}

void BM_InputStepIdle(benchmark::State& state) {
    RunInputStep(state, false);
}
BENCHMARK(BM_InputStepIdle);

void BM_InputStepLooking(benchmark::State& state) {
    RunInputStep(state, true);
}
BENCHMARK(BM_InputStepLooking);

void RunBareLoop(benchmark::State& state, bool looking) {
    std::array<bool, 5> held{};
    std::array<bool, 5> was{};
    float looked = 0;
    float x = 100;
    float last = 100;
    std::function<void(float)> receiver = [&](float dx) { looked += dx; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(held.data());
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (held[i] != was[i]) receiver(held[i] ? 1.0f : 0.0f);
            was[i] = held[i];
        }
        if (looking) x = x > 100 ? 100 : 101;
        if (x != last) receiver(x - last);
        last = x;
        benchmark::DoNotOptimize(looked);
    }
}

void BM_BareInputIdle(benchmark::State& state) {
    RunBareLoop(state, false);
}
BENCHMARK(BM_BareInputIdle);

void BM_BareInputLooking(benchmark::State& state) {
    RunBareLoop(state, true);
}
BENCHMARK(BM_BareInputLooking);

}  // namespace
