// The player rig. Under a plain root (the object Disable and Respawn switch
// off and on) hang the main camera with its brain and the player: a capsule
// mover on the "Ignore Raycast" layer (so its own ground probe and the game's
// rays pass through it), the per-player input on the game's action set, and
// two bodies. The first-person body carries its camera root at eye height
// with the hand holders and a camera that takes the root's pose; the
// third-person body carries the footstep sounds, a lower camera root and an
// over-the-shoulder camera. Both cameras shake through a noise stage at rest
// gains of 0. The player's interaction controller hears an eye sweep in first
// person and a body-reach box in third person. The player also climbs
// "Ladder"-tagged colliders and fires the weapons it holds.

#include <string>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/animation/two_bone_ik_constraint.hpp"
#include "engine/assets/assets.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_brain.hpp"
#include "engine/camera/camera_noise.hpp"
#include "engine/camera/third_person_follow.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/input/player_input.hpp"
#include "engine/log/log.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/layers.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/physics/character_controller.hpp"
#include "player/character_footstep.hpp"
#include "player/controller_settings.hpp"
#include "player/first_person_controller.hpp"
#include "player/holdable/holdable_ik_templates.hpp"
#include "player/holdable/holder_base.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "player/holdable/player_holder_info.hpp"
#include "player/holdable/player_ik_controller.hpp"
#include "player/interaction/ox_box_detector.hpp"
#include "player/interaction/ox_player_interaction_controller.hpp"
#include "player/interaction/ox_solid_raycast.hpp"
#include "player/player_input_controller.hpp"
#include "player/player_ladder_controller.hpp"
#include "player/third_person_controller.hpp"
#include "player/weapon/player_weapon_controller.hpp"
#include "scenes/prefabs/player_prefabs.hpp"

namespace Gorlanveil::PlayerPrefabs {

namespace {

using engine::GameObject;
using engine::Vector3;
using Ondravex::PlayerController::ControllerSettings;
namespace Holdable = Ondravex::Holdable;

constexpr const char* kControllerSettings = "Player Controller Settings";
constexpr float kEyeHeight = 1.6f;
constexpr float kShoulderHeight = 1.375f;
// The third-person reach: a box as wide and tall as the body, an arm's length ahead.
constexpr Vector3 kBodyReach{1, 1.8f, 1.2f};

// The settings record is content read once per process.
ControllerSettings* GameControllerSettings() {
    if (auto* loaded = engine::Assets::Find<ControllerSettings>(kControllerSettings)) return loaded;
    return ControllerSettings::Load();
}

// The layers the hold controller cross-fades to an item's hand pose ("None"
// when empty-handed), and the parameters a held weapon sets.
void AddHandPoseLayers(engine::AnimatorControllerBuilder& builder) {
    builder.Bool("HoldingGun")
        .Trigger("Shoot")
        .Float("ReloadSpeed", 1)
        .Float("ReloadDelaySpeed", 1);
    for (const char* layer : {"Hand_Right", "Hand_Left", "Hand"})
        builder.Layer(layer).State("None").State("HoldMedium").State("Hold_Large");
}

engine::AnimatorController* FirstPersonAnimator() {
    if (auto* controller = engine::Assets::Find<engine::AnimatorController>(kFirstPersonAnimator))
        return controller;
    engine::AnimatorControllerBuilder builder{std::string(kFirstPersonAnimator)};
    builder.Bool("Walk")
        .Bool("Run")
        .Trigger("Jump")
        .Layer("Base Layer")
        .State("Idle", 2, true)
        .State("Walk", 1, true)
        .State("Run", 0.7f, true)
        .State("Jump", 0.6f);
    AddHandPoseLayers(builder);
    return engine::Assets::Add(builder.Build());
}

// The third-person body's state machine. On the ground "Speed" picks idle,
// walk or run; "Jump" starts the jump and "FreeFall" a fall, both ending in
// the air until "Grounded" plays the landing. Footsteps fall at each foot's
// contact in the walk and run cycles, the landing sound once the fade into
// the landing has made it the leading state.
engine::AnimatorController* ThirdPersonAnimator() {
    if (auto* controller = engine::Assets::Find<engine::AnimatorController>(kThirdPersonAnimator))
        return controller;
    using Mode = engine::AnimatorConditionMode;
    constexpr float kWalkSpeed = 0.1f;
    constexpr float kRunSpeed = 5;
    constexpr float kFade = 0.15f;
    engine::AnimatorControllerBuilder builder{std::string(kThirdPersonAnimator)};
    builder.Float("Speed")
        .Float("MotionSpeed", 1)
        .Float("JumpRandom")
        .Bool("Grounded", true)
        .Bool("Jump")
        .Bool("FreeFall")
        .Layer("Base Layer");
    const auto leaveTheGround = [&] {
        builder.Transition("JumpStart").When("Jump", Mode::If).Duration(0.1f);
        builder.Transition("InAir").When("FreeFall", Mode::If).Duration(kFade);
    };
    builder.State("Idle", 2, true);
    leaveTheGround();
    builder.Transition("Walk").When("Speed", Mode::Greater, kWalkSpeed).Duration(kFade);
    builder.State("Walk", 1.1f, true).Event(0.25f, "OnFootstep").Event(0.75f, "OnFootstep");
    leaveTheGround();
    builder.Transition("Idle").When("Speed", Mode::Less, kWalkSpeed).Duration(kFade);
    builder.Transition("Run").When("Speed", Mode::Greater, kRunSpeed).Duration(kFade);
    builder.State("Run", 0.7f, true).Event(0.25f, "OnFootstep").Event(0.75f, "OnFootstep");
    leaveTheGround();
    builder.Transition("Walk").When("Speed", Mode::Less, kRunSpeed).Duration(kFade);
    builder.State("JumpStart", 0.3f).Transition("InAir").ExitTime(1).Duration(0.1f);
    builder.State("InAir", 0.8f, true)
        .Transition("JumpLand")
        .When("Grounded", Mode::If)
        .Duration(0.1f);
    builder.State("JumpLand", 0.4f).Event(0.3f, "OnLand");
    builder.Transition("Idle").ExitTime(1).Duration(kFade);
    AddHandPoseLayers(builder);
    return engine::Assets::Add(builder.Build());
}

engine::CameraNoise& AddStillNoise(GameObject& camera) {
    auto& noise = camera.AddComponent<engine::CameraNoise>();
    noise.AmplitudeGain = 0;
    noise.FrequencyGain = 0;
    return noise;
}

// The hand anchors of one body: both single hands, and the two-hand anchor
// between them that needs both free. The body's PlayerHolderInfo lists them.
GameObject& MakeHandHolders(GameObject& parent, Holdable::PlayerHolderInfo& info,
                            bool firstPerson) {
    GameObject& hands = GameObject::Create("Hands", &parent);
    const auto anchor = [&](const char* name, Vector3 position) -> Holdable::HolderBase& {
        GameObject& hand = GameObject::Create(name, &hands);
        hand.transform().SetLocalPosition(position);
        auto& holder = hand.AddComponent<Holdable::OXPlayerHand>();
        holder.IsFirstPerson = firstPerson;
        return holder;
    };
    info.LeftHand = &anchor("LeftHand", {-0.25f, -0.3f, 0.4f});
    info.RightHand = &anchor("RightHand", {0.25f, -0.3f, 0.4f});
    Holdable::HolderBase& both = anchor("BothHands", {0, -0.3f, 0.4f});
    both.RequiredHolder = {info.LeftHand, info.RightHand};
    info.DoubleHand = &both;
    return hands;
}

void PairHolders(const Holdable::PlayerHolderInfo& a, const Holdable::PlayerHolderInfo& b) {
    a.LeftHand->OtherPOVHolder = b.LeftHand;
    a.RightHand->OtherPOVHolder = b.RightHand;
    a.DoubleHand->OtherPOVHolder = b.DoubleHand;
    b.LeftHand->OtherPOVHolder = a.LeftHand;
    b.RightHand->OtherPOVHolder = a.RightHand;
    b.DoubleHand->OtherPOVHolder = a.DoubleHand;
}

// A hand's constraint with its target and elbow hint. The bodies have no
// skeleton yet, so no bones are bound and the solve leaves them alone; the
// hold controller still places the targets from the item's template.
engine::TwoBoneIKConstraint& MakeHandIK(GameObject& body, const char* name) {
    GameObject& ik = GameObject::Create(name, &body);
    auto& constraint = ik.AddComponent<engine::TwoBoneIKConstraint>();
    constraint.target = &GameObject::Create("Target", &ik).transform();
    constraint.hint = &GameObject::Create("Hint", &ik).transform();
    constraint.weight = 0;
    return constraint;
}

template <class Body>
Body& MakeBody(GameObject& player, std::string name, float cameraHeight,
               engine::AnimatorController* animator) {
    GameObject& body = GameObject::Create(std::move(name), &player);
    auto& anim = body.AddComponent<engine::Animator>(animator);
    auto& controller = body.AddComponent<Body>();
    controller.Anim = &anim;
    GameObject& cameraRoot = GameObject::Create("CameraRoot", &body);
    cameraRoot.transform().SetLocalPosition({0, cameraHeight, 0});
    controller.CameraTarget = &cameraRoot;
    return controller;
}

const engine::PrefabRegistration kRig(std::string(kPlayerRig), [](GameObject& root) {
    GameObject& mainCamera = GameObject::Create("MainCamera", &root);
    mainCamera.tag = "MainCamera";
    mainCamera.AddComponent<engine::Camera>();
    // A view switch settles in half a second.
    mainCamera.AddComponent<engine::CameraBrain>().DefaultBlend = {
        .Style = engine::CameraBlendStyle::EaseInOut, .Duration = 0.5f};

    GameObject& player = GameObject::Create("Player", &root);
    player.tag = "Player";
    player.layer = engine::Layers::NameToLayer("Ignore Raycast");
    auto& mover = player.AddComponent<engine::CharacterController>();
    mover.SetHeight(1.8f);
    mover.SetRadius(0.28f);
    mover.SetCenter({0, 0.93f, 0});

    ControllerSettings* settings = GameControllerSettings();
    auto& input = player.AddComponent<engine::PlayerInput>();
    if (settings != nullptr && settings->InputAsset) {
        input.SetActions(settings->InputAsset.Get());
    } else {
        engine::Log::Error("The player rig has no input action set; only on-screen controls work");
    }
    input.defaultControlScheme = "KeyboardMouse";
    input.defaultActionMap = "Player";
    player.AddComponent<Ondravex::PlayerController::OXPlayerInputController>();
    auto& rig = player.AddComponent<Ondravex::PlayerController::OXPlayer>();
    rig.ControllerSettings = settings;

    auto& first = MakeBody<Ondravex::PlayerController::FirstPerson::OXFirstPerson>(
        player, "FirstPersonBody", kEyeHeight, FirstPersonAnimator());
    first.Player = &rig;
    auto& firstHolders = first.gameObject().AddComponent<Holdable::OXPlayerHolderInfo>();
    MakeHandHolders(*first.CameraTarget, firstHolders, true);
    GameObject& firstCamera = GameObject::Create("FirstPersonCamera", &first.gameObject());
    auto& firstView = firstCamera.AddComponent<engine::VirtualCamera>();
    firstView.Follow = &first.CameraTarget->transform();
    firstView.Lens.FieldOfView = 60;
    AddStillNoise(firstCamera);
    first.VirtualCamera = &firstView;
    rig.FirstPerson = &first;

    auto& third = MakeBody<Ondravex::PlayerController::ThirdPerson::OXThirdPerson>(
        player, "ThirdPersonBody", kShoulderHeight, ThirdPersonAnimator());
    third.Player = &rig;
    third.gameObject().AddComponent<Ondravex::PlayerController::OXCharacterFootstep>();
    auto& thirdHolders = third.gameObject().AddComponent<Holdable::OXPlayerHolderInfo>();
    MakeHandHolders(third.gameObject(), thirdHolders, false)
        .transform()
        .SetLocalPosition({0, 1.1f, 0});
    PairHolders(firstHolders, thirdHolders);
    GameObject& thirdCamera = GameObject::Create("ThirdPersonCamera", &third.gameObject());
    auto& thirdView = thirdCamera.AddComponent<engine::VirtualCamera>();
    thirdView.Follow = &third.CameraTarget->transform();
    thirdView.Lens.FieldOfView = 40;
    auto& follow = thirdCamera.AddComponent<engine::ThirdPersonFollow>();
    follow.ShoulderOffset = {1, 0, 0};
    follow.CameraDistance = 4;
    follow.CameraSide = 0.6f;
    AddStillNoise(thirdCamera);
    third.VirtualCamera = &thirdView;
    rig.ThirdPerson = &third;

    auto& ik = player.AddComponent<Holdable::OXPlayerIKController>();
    ik.FPLeftHandIK = &MakeHandIK(first.gameObject(), "LeftHandIK");
    ik.FPRightHandIK = &MakeHandIK(first.gameObject(), "RightHandIK");
    ik.TPLeftHandIK = &MakeHandIK(third.gameObject(), "LeftHandIK");
    ik.TPRightHandIK = &MakeHandIK(third.gameObject(), "RightHandIK");
    ik.FirstPersonIKAnim = first.Anim;
    ik.ThirdPersonIKAnim = third.Anim;
    auto& holds = player.AddComponent<Holdable::OXPlayerHoldableController>();
    holds.DefaultIKs = Holdable::LoadIKTemplates();
    player.AddComponent<Ondravex::Weapon::OXPlayerWeaponController>();
    // Ladders are the "Ladder"-tagged colliders of the default layer.
    auto& ladders = player.AddComponent<Gorlanveil::PlayerLadderController>();
    ladders.LadderMask = engine::LayerMask::GetMask({"Default"});
    ladders.LadderTag = "Ladder";
    // In first person the eyes pick what to interact with; in third person
    // the body's reach does, since the camera looks over its shoulder.
    auto& interaction =
        player.AddComponent<Ondravex::Interactable::OXPlayerInteractionController>();
    interaction.FirstPersonDetector =
        &GameObject::Create("InteractionDetector", first.CameraTarget.Get())
             .AddComponent<Ondravex::Interactable::OXSolidRaycast>();
    auto& reach = GameObject::Create("InteractionDetector", &third.gameObject())
                      .AddComponent<Ondravex::Interactable::OXBoxDetector>();
    reach.Size = kBodyReach;
    interaction.ThirdPersonDetector = &reach;
    // The player starts in first person; Start switches the third-person body off.
    third.gameObject().SetActive(false);
});

}  // namespace

Ondravex::PlayerController::Player* CreatePlayer(Vector3 position, engine::Quaternion rotation) {
    const GameObject* prefab = engine::Prefabs::Find(kPlayerRig);
    if (prefab == nullptr) return nullptr;
    // Placed before the copy wakes, so the player's fall-back pose is the spawn pose.
    GameObject& rig = engine::Instantiate(*prefab, position, rotation);
    rig.name = std::string(kPlayerRig);
    return rig.GetComponentInChildren<Ondravex::PlayerController::Player>();
}

}  // namespace Gorlanveil::PlayerPrefabs
