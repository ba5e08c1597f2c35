#pragma once
// How the third-person camera frames the player while decorating.

#include "engine/math/vector3.hpp"

namespace Ondravex::Decoration {

struct ThirdPersonDecorateCameraStyle {
    ThirdPersonDecorateCameraStyle() = default;
    ThirdPersonDecorateCameraStyle(engine::Vector3 shoulderOffset, float cameraDistance,
                                   float bottomClamp)
        : ShoulderOffset(shoulderOffset),
          CameraDistance(cameraDistance),
          BottomClamp(bottomClamp) {}

    engine::Vector3 ShoulderOffset;
    float CameraDistance = 0;
    // The lowest camera pitch, degrees.
    float BottomClamp = 0;
};

}  // namespace Ondravex::Decoration
