// A frame of the player aiming a held decoration at the floor (the preview
// follows the aim every frame) against the simplest thing that does the same
// job: a bare behaviour that casts the same ray from the main camera and puts
// an object at the hit, turned onto the normal. Both run whole frames of the
// same rig standing on the same floor, with the main camera placed.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "allocation_counter.hpp"
#include "core/delay_controller.hpp"
#include "core/sequence_controller.hpp"
#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/assets/assets.hpp"
#include "engine/camera/camera.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/layers.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "player/controller_settings.hpp"
#include "player/decoration/decoration_item.hpp"
#include "player/decoration/decoration_surface.hpp"
#include "player/decoration/player_decoration_controller.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "player/player.hpp"
#include "scenes/prefabs/decoration_prefabs.hpp"
#include "scenes/prefabs/player_prefabs.hpp"

namespace {

using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;

// The floor (a decoration surface) and the rig as the game makes
// it, looking down at the floor 3 m ahead.
Ondravex::PlayerController::Player& Room() {
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    Ondravex::DelayController::Init();
    Ondravex::SequenceController::Init();
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});
    auto& surface = floor.AddComponent<Ondravex::Decoration::DecorationSurface>();
    surface.SurfaceKey = "Floor";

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
    auto& player =
        *Gorlanveil::PlayerPrefabs::CreatePlayer(Vector3::zero, engine::Quaternion::identity);
    for (int i = 0; i < 30; ++i) engine::Runtime::Frame(kStep);
    player.LookAt({0, 0, 3}, 0.05f);
    for (int i = 0; i < 30; ++i) engine::Runtime::Frame(kStep);
    return player;
}

void BM_DecoratingFrame(benchmark::State& state) {
    Ondravex::PlayerController::Player& player = Room();
    // The hub is not part of this room: the rows it is asked for are logged and dropped.
    engine::Log::SetStderrEnabled(false);
    auto& controller =
        player.gameObject().AddComponent<Ondravex::Decoration::PlayerDecorationController>();
    controller.ValidSurfaceMaterial = &Gorlanveil::DecorationPrefabs::ValidMaterial();
    controller.InvalidSurfaceMaterial = &Gorlanveil::DecorationPrefabs::InvalidMaterial();
    controller.PlacedMaterial = &Gorlanveil::DecorationPrefabs::PlacedMaterial();
    Ondravex::Decoration::DecorationItem crate;
    crate.Key = "Crate";
    crate.DecorationObject = engine::Prefabs::Find(Gorlanveil::DecorationPrefabs::kWoodenCrate);
    player.GetComponent<Ondravex::Holdable::PlayerHoldableController>()->Hold(&crate, {}, {}, true);
    for (int i = 0; i < 10; ++i) engine::Runtime::Frame(kStep);
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        engine::Runtime::Frame(kStep);
        benchmark::DoNotOptimize(controller.surfaceValid);
    }
    bench_support::ExpectNoAllocations(state, before, "a steady decorating frame allocated");
    if (!controller.surfaceValid || controller.currentDecorationObject == nullptr)
        state.SkipWithError("the preview was not on the floor");
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_DecoratingFrame);

// The baseline: cast from the camera and put the object on the hit, by hand.
class BareAim : public engine::Behaviour {
public:
    engine::Transform* preview = nullptr;
    bool hit = false;

    void Update() override {
        const engine::Transform& eye = engine::Camera::main()->transform();
        engine::RaycastHit found;
        hit = engine::Physics::Raycast(eye.position(), eye.forward(), found, 7,
                                       engine::Physics::DefaultRaycastLayers,
                                       engine::QueryTriggerInteraction::Ignore);
        if (!hit) return;
        preview->SetPosition(found.point);
        preview->SetRotation(engine::Quaternion::FromToRotation(Vector3::up, found.normal));
    }
};

void BM_BareAimFrame(benchmark::State& state) {
    Ondravex::PlayerController::Player& player = Room();
    auto& aim = player.gameObject().AddComponent<BareAim>();
    aim.preview =
        &engine::Instantiate(*engine::Prefabs::Find(Gorlanveil::DecorationPrefabs::kWoodenCrate))
             .transform();
    // Passed through by the ray, as a preview is.
    aim.preview->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    for (int i = 0; i < 10; ++i) engine::Runtime::Frame(kStep);
    for (auto _ : state) {
        engine::Runtime::Frame(kStep);
        benchmark::DoNotOptimize(aim.hit);
    }
    if (!aim.hit) state.SkipWithError("the bare aim found no floor");
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_BareAimFrame);

}  // namespace
