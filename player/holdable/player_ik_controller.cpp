/*
 * Switches hand constraints on and off through their weight and puts their targets and elbow hints
 * in place. Each longer Activate calls a shorter one first, so the weight becomes 1 before
 * position, angles and hint are applied, and a constraint without a target or hint just skips that
 * part. The transform overloads hang the target and hint under the given transforms instead of
 * setting numbers.
 */
#include "player/holdable/player_ik_controller.hpp"

#include "engine/math/quaternion.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "player/player.hpp"

namespace Ondravex::Holdable {

namespace {

// The local pose is reset after the reparenting because it is relative to the new parent; the
// moved transform then follows that parent.
void PlaceUnder(engine::Transform* moved, engine::Transform& parent) {
    if (moved == nullptr) return;
    moved->SetParent(&parent, false);
    moved->SetLocalPositionAndRotation({}, engine::Quaternion::identity);
}

}  // namespace

void PlayerIKController::Awake() {
    player = GetComponent<PlayerController::Player>();
    const PlayerController::Player* rig = player.Get();
    const PlayerController::ControllerSettings* settings =
        rig != nullptr ? rig->Settings.get() : nullptr;
    // Without a player or its settings both pairs of hands start released; otherwise just the
    // pairs whose point of view is set.
    if (settings == nullptr || settings->FirstPerson) {
        Deactivate(FPLeftHandIK.Get());
        Deactivate(FPRightHandIK.Get());
    }
    if (settings == nullptr || settings->ThirdPerson) {
        Deactivate(TPLeftHandIK.Get());
        Deactivate(TPRightHandIK.Get());
    }
}

void PlayerIKController::Deactivate(Constraint* constraint) {
    if (constraint != nullptr) constraint->weight = 0;
}

void PlayerIKController::Activate(Constraint* constraint) {
    if (constraint != nullptr) constraint->weight = 1;
}

void PlayerIKController::Activate(Constraint* constraint, engine::Vector3 position) {
    Activate(constraint);
    if (constraint != nullptr && constraint->target) constraint->target->SetLocalPosition(position);
}

void PlayerIKController::Activate(Constraint* constraint, engine::Vector3 position,
                                  engine::Vector3 euler) {
    Activate(constraint, position);
    if (constraint != nullptr && constraint->target) constraint->target->SetLocalEulerAngles(euler);
}

void PlayerIKController::Activate(Constraint* constraint, engine::Vector3 position,
                                  engine::Vector3 euler, engine::Vector3 pole) {
    Activate(constraint, position, euler);
    if (constraint != nullptr && constraint->hint) constraint->hint->SetLocalPosition(pole);
}

// The target stays under this transform afterwards, so a later Activate with a position is
// measured from here.
void PlayerIKController::Activate(Constraint* constraint, engine::Transform& target) {
    Activate(constraint);
    if (constraint != nullptr) PlaceUnder(constraint->target.Get(), target);
}

void PlayerIKController::Activate(Constraint* constraint, engine::Transform& target,
                                  engine::Transform& pole) {
    Activate(constraint, target);
    if (constraint != nullptr) PlaceUnder(constraint->hint.Get(), pole);
}

}  // namespace Ondravex::Holdable
