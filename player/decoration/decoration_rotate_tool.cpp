/*
 * Turns button presses into calls on the decoration controller. Each press goes through
 * FindController, which keeps the reference it found and asks the registry again once that is
 * empty. While no controller is registered, a press does nothing.
 */
#include "player/decoration/decoration_rotate_tool.hpp"

#include "core/instance.hpp"
#include "player/decoration/player_decoration_controller.hpp"

namespace Ondravex::Decoration {

void DecorationRotateTool::Awake() {
    FindController();
}

PlayerDecorationController* DecorationRotateTool::FindController() {
    // Has is asked first, so Get is reached only for a registered controller.
    if (!decorationController && Instance::Has<PlayerDecorationController>())
        decorationController = Instance::Get<PlayerDecorationController>();
    return decorationController.Get();
}

void DecorationRotateTool::Rotate90Deg() {
    if (PlayerDecorationController* controller = FindController()) controller->Rotate90Deg();
}

void DecorationRotateTool::RotateNeg90Deg() {
    if (PlayerDecorationController* controller = FindController()) controller->RotateNeg90Deg();
}

void DecorationRotateTool::SmoothRotateRight() {
    if (PlayerDecorationController* controller = FindController())
        controller->AddRotation(SmoothRotateSensitivity);
}

void DecorationRotateTool::SmoothRotateLeft() {
    // Left is the negative direction: a sensitivity of 1 adds -1 degree per press.
    if (PlayerDecorationController* controller = FindController())
        controller->AddRotation(-SmoothRotateSensitivity);
}

}  // namespace Ondravex::Decoration
