#include "player/decoration/decoration_rotate_tool.hpp"

#include "core/instance.hpp"
#include "player/decoration/player_decoration_controller.hpp"

namespace Ondravex::Decoration {

void DecorationRotateTool::Awake() {
    if (Instance::Has<PlayerDecorationController>())
        decorationController = Instance::Get<PlayerDecorationController>();
}

void DecorationRotateTool::Rotate90Deg() {
    if (PlayerDecorationController* controller = decorationController.Get())
        controller->Rotate90Deg();
}

void DecorationRotateTool::RotateNeg90Deg() {
    if (PlayerDecorationController* controller = decorationController.Get())
        controller->RotateNeg90Deg();
}

void DecorationRotateTool::SmoothRotateRight() {
    if (PlayerDecorationController* controller = decorationController.Get())
        controller->AddRotation(SmoothRotateSensitivity);
}

void DecorationRotateTool::SmoothRotateLeft() {
    if (PlayerDecorationController* controller = decorationController.Get())
        controller->AddRotation(-SmoothRotateSensitivity);
}

}  // namespace Ondravex::Decoration
