#pragma once
// The player's hand targets: a two-bone constraint per hand and point of
// view, each with a target and an elbow hint that the hold controller places
// from an item's template, and the animators the gun triggers.

#include "engine/animation/animator.hpp"
#include "engine/animation/two_bone_ik_constraint.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::PlayerController {
class Player;
}

namespace Ondravex::Holdable {

class PlayerIKController : public engine::Behaviour {
public:
    using Constraint = engine::TwoBoneIKConstraint;

    engine::Ref<Constraint> FPLeftHandIK;
    engine::Ref<Constraint> FPRightHandIK;
    engine::Ref<Constraint> TPLeftHandIK;
    engine::Ref<Constraint> TPRightHandIK;
    engine::Ref<engine::Animator> FirstPersonIKAnim;
    engine::Ref<engine::Animator> ThirdPersonIKAnim;
    engine::Ref<PlayerController::Player> player;

    void Awake() override;

    // Each does nothing for a missing constraint.
    virtual void Deactivate(Constraint* constraint);
    virtual void Activate(Constraint* constraint);
    // Also places the target (local position, local Euler angles) and the hint (local position).
    virtual void Activate(Constraint* constraint, engine::Vector3 position);
    virtual void Activate(Constraint* constraint, engine::Vector3 position, engine::Vector3 euler);
    virtual void Activate(Constraint* constraint, engine::Vector3 position, engine::Vector3 euler,
                          engine::Vector3 pole);
    // Moves the target (and the hint) under the transform, at its origin.
    virtual void Activate(Constraint* constraint, engine::Transform& target);
    virtual void Activate(Constraint* constraint, engine::Transform& target,
                          engine::Transform& pole);
};

class OXPlayerIKController : public PlayerIKController {};

}  // namespace Ondravex::Holdable
