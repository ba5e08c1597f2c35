#pragma once
// Climbing ladders, on the player. Two rays probe forward for a ladder (at
// the feet and at the hip) and one down for ground. With a ladder at the feet
// and the forward input pushed, the player climbs straight up while the hip
// still sees the ladder, and otherwise moves along its facing: stepping off
// at the top, backing off at the bottom. While a ladder is at the feet the
// player's walking (the Player, the current view's controller and the mover's
// collider) is off, and it comes back as soon as none is; the rig is switched
// only when a probe changes.

#include <string>

#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/layers.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::PlayerController {
class BaseController;
class Player;
}  // namespace Ondravex::PlayerController

namespace Gorlanveil {

class PlayerLadderController : public engine::Behaviour {
public:
    // A ladder counts only when it faces within this of the player's facing, degrees.
    static constexpr float kMaxFacingAngle = 25;
    static constexpr float kHipHeight = 1;
    static constexpr float kGroundProbeHeight = 0.3f;
    static constexpr float kGroundProbeLength = 0.5f;

    PlayerLadderController() = default;
    PlayerLadderController(const PlayerLadderController& other) = default;
    ~PlayerLadderController() override = default;

    engine::Ref<Ondravex::PlayerController::Player> Player;
    float RayDistance = 1;
    engine::LayerMask LadderMask;
    // Empty: anything on the mask is a ladder.
    std::string LadderTag;
    float ClimbSpeed = 1;
    bool BottomHitLadder = false;
    bool HipHitLadder = false;
    bool HitGround = false;

    void Awake() override;
    void Update() override;

private:
    bool ProbeLadder(engine::Vector3 origin) const;
    // The controller of the view the player is in now.
    Ondravex::PlayerController::BaseController* ActiveView() const;
};

}  // namespace Gorlanveil
