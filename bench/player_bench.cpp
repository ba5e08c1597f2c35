// A frame of the player sprinting in circles on flat ground in first person,
// looking around as it goes (the on-screen controls' way of writing input),
// against the simplest thing that does the same job: a bare behaviour that
// probes the ground and moves the same capsule at the same speed, turning
// by the same angle. Both run whole frames with the main camera placed.

#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.hpp"
#include "core/delay_controller.hpp"
#include "core/sequence_controller.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/assets/assets.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_brain.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/layers.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics.hpp"
#include "engine/time/time.hpp"
#include "player/controller_settings.hpp"
#include "player/player.hpp"
#include "player/player_input_controller.hpp"
#include "scenes/prefabs/player_prefabs.hpp"

namespace {

using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kSprintSpeed = 6;
// Degrees a frame: a circle of about 6 m, well inside the ground.
constexpr float kTurn = 1;

void Ground() {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    Ondravex::DelayController::Init();
    Ondravex::SequenceController::Init();
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});
}

// The run measured what it meant to only while the body stayed on the ground.
bool OnTheGround(Vector3 position) {
    return position.y > -0.5f && position.y < 0.5f && position.x * position.x < 29 * 29 &&
           position.z * position.z < 29 * 29;
}

void Settle() {
    for (int i = 0; i < 60; ++i) engine::Runtime::Frame(kStep);
}

// The rig as the game makes it, with its settings and an empty action set
// authored here instead of read from content.
Ondravex::PlayerController::Player& MakePlayer() {
    auto& actions =
        *engine::Assets::Add(std::make_unique<engine::InputActionAsset>("PlayerActions"));
    actions.AddActionMap("Player");
    actions.AddControlScheme(
        {.name = "KeyboardMouse",
         .devices = {engine::InputDevice::Keyboard, engine::InputDevice::Mouse}});
    auto settings = std::make_unique<Ondravex::PlayerController::OXControllerSettings>(
        "Player Controller Settings");
    settings->GroundLayers = engine::LayerMask::Of(0);
    settings->InputAsset = &actions;
    engine::Assets::Add(std::move(settings));
    return *Gorlanveil::PlayerPrefabs::CreatePlayer(Vector3::zero, engine::Quaternion::identity);
}

void BM_PlayerSprintingFrame(benchmark::State& state) {
    Ground();
    Ondravex::PlayerController::Player& player = MakePlayer();
    Ondravex::PlayerController::PlayerInputController& input = *player.Input;
    input.MoveInput({0, 1});
    input.SprintInput(true);
    input.LookInput({kTurn, 0});
    Settle();
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        engine::Runtime::Frame(kStep);
        benchmark::DoNotOptimize(player.transform().position());
    }
    bench_support::ExpectNoAllocations(state, before, "a steady player frame allocated");
    if (!OnTheGround(player.transform().position()))
        state.SkipWithError("the player left the ground");
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_PlayerSprintingFrame);

// The baseline: probe, turn and move, written out by hand.
class BareMover : public engine::Behaviour {
public:
    engine::CharacterController* mover = nullptr;
    bool grounded = false;

    void Update() override {
        const Vector3 feet = transform().position();
        grounded = engine::Physics::CheckSphere({feet.x, feet.y + 0.14f, feet.z}, 0.28f,
                                                engine::LayerMask::Of(0),
                                                engine::QueryTriggerInteraction::Ignore);
        transform().Rotate(Vector3::up, kTurn, engine::Space::Self);
        const float dt = engine::Time::deltaTime();
        mover->Move(transform().forward() * (kSprintSpeed * dt) + Vector3(0, -15 * dt, 0));
    }
};

void BM_BareMoverFrame(benchmark::State& state) {
    Ground();
    engine::GameObject& camera = engine::GameObject::Create("MainCamera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::CameraBrain>();
    engine::GameObject& body = engine::GameObject::Create("Player");
    body.layer = engine::Layers::NameToLayer("Ignore Raycast");
    auto& mover = body.AddComponent<engine::CharacterController>();
    mover.SetHeight(1.8f);
    mover.SetRadius(0.28f);
    mover.SetCenter({0, 0.93f, 0});
    body.AddComponent<BareMover>().mover = &mover;
    Settle();
    for (auto _ : state) {
        engine::Runtime::Frame(kStep);
        benchmark::DoNotOptimize(body.transform().position());
    }
    if (!OnTheGround(body.transform().position())) state.SkipWithError("the body left the ground");
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_BareMoverFrame);

}  // namespace
