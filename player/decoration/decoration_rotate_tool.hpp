#pragma once
// The on-screen rotate buttons of touch controls: each forwards to the
// player's decoration controller. Shown by the controller only while a
// turnable decoration is held; starts after the controller registered.

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Decoration {

class PlayerDecorationController;

class DecorationRotateTool : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 99;

    // Degrees per press of a smooth button.
    float SmoothRotateSensitivity = 1;
    engine::Ref<PlayerDecorationController> decorationController;

    void Awake() override;

    void Rotate90Deg();
    void RotateNeg90Deg();
    void SmoothRotateRight();
    void SmoothRotateLeft();

private:
    // The registered controller, fetched again when the one found is gone.
    PlayerDecorationController* FindController();
};

class OXDecorationRotateTool : public DecorationRotateTool {};

}  // namespace Ondravex::Decoration
