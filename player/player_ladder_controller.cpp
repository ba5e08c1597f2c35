/*
 * Each frame probes for a ladder and ground, moves the body by its transform, then hands control
 * between climbing and walking. The foot probe alone decides which of the two is on; the hip probe
 * only picks the direction of movement. This component must stay enabled while it disables the
 * others, since its own Update is what turns them back on.
 */
#include "player/player_ladder_controller.hpp"

#include "engine/math/vector3.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/time/time.hpp"
#include "player/first_person_controller.hpp"
#include "player/player.hpp"
#include "player/player_input_controller.hpp"
#include "player/third_person_controller.hpp"

namespace Gorlanveil {

using Ondravex::PlayerController::BaseController;

void PlayerLadderController::Awake() {
    if (!Player) Player = GetComponent<Ondravex::PlayerController::Player>();
}

void PlayerLadderController::Update() {
    Ondravex::PlayerController::Player* player = Player.Get();
    if (player == nullptr) return;
    engine::Transform& body = transform();
    const engine::Vector3 position = body.position();
    // Offset along the body's own up axis, so the probe stays at the hip if the body tilts.
    const bool hip = ProbeLadder(position + body.up() * kHipHeight);
    const bool bottom = ProbeLadder(position);
    // Starts 0.3 above the feet and runs 0.5 down, so it reaches 0.2 below them and does not begin
    // inside the floor.
    HitGround = engine::Physics::Raycast(position + engine::Vector3::up * kGroundProbeHeight,
                                         engine::Vector3::down, kGroundProbeLength,
                                         player->Settings->GroundLayers,
                                         engine::QueryTriggerInteraction::Ignore);

    const Ondravex::PlayerController::PlayerInputController* input = player->Input.Get();
    const float push = input != nullptr ? input->move.y : 0;
    if (bottom && push != 0) {
        // Scaled by frame time: full push at ClimbSpeed 1 over a 0.02 s frame gives a step of
        // 0.02.
        const float step = push * ClimbSpeed * engine::Time::deltaTime();
        // Pulling back while standing on the ground must leave the ladder; moving down would push
        // the body into the floor.
        const bool backingOffTheGround = push < 0 && HitGround;
        if (hip && !backingOffTheGround) {
            body.SetPosition(position + engine::Vector3::up * step);
        } else {
            // The step carries the sign of the push, so a negative one moves backward, away from
            // the ladder.
            body.SetPosition(position + body.forward() * step);
        }
    }

    // The stored probe results are last frame's, so enabling and the animation reset below happen
    // on a change and not every frame.
    if (bottom == BottomHitLadder && hip == HipHitLadder) return;
    const bool walking = !bottom;
    player->SetEnabled(walking);
    // Only the view in use walks: the other one stays off as the rig left it.
    if (BaseController* view = ActiveView()) {
        view->SetEnabled(walking);
        view->ResetLocomotionAnim();
    }
    if (engine::CharacterController* mover = player->Controller.Get()) mover->SetEnabled(walking);
    BottomHitLadder = bottom;
    HipHitLadder = hip;
}

bool PlayerLadderController::ProbeLadder(engine::Vector3 origin) const {
    const engine::Vector3 facing = transform().forward();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, facing, hit, RayDistance, LadderMask)) return false;
    const engine::GameObject* ladder = hit.gameObject();
    if (ladder == nullptr) return false;
    if (!LadderTag.empty() && ladder->tag != LadderTag) return false;
    // The ladder's forward must point the way the player faces, not back at them: 20 degrees apart
    // counts, exactly 25 does not.
    return engine::Vector3::Angle(ladder->transform().forward(), facing) < kMaxFacingAngle;
}

BaseController* PlayerLadderController::ActiveView() const {
    const Ondravex::PlayerController::Player* player = Player.Get();
    if (player == nullptr) return nullptr;
    return player->IsFirstPerson ? static_cast<BaseController*>(player->FirstPerson.Get())
                                 : static_cast<BaseController*>(player->ThirdPerson.Get());
}

}  // namespace Gorlanveil
