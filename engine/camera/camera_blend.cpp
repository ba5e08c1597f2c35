/*
 * Turns the share of a blend's time that has passed into the share of the move to show.
 */
#include "engine/camera/camera_blend.hpp"

#include "engine/math/mathf.hpp"

namespace engine {

float CameraBlendDefinition::Weight(float timeShare) const {
    const float t = Mathf::Clamp01(timeShare);
    // At a quarter of the time EaseInOut gives about 0.156, EaseIn 0.0625 and EaseOut 0.4375.
    switch (Style) {
        case CameraBlendStyle::Cut:
            return 1;
        case CameraBlendStyle::EaseInOut:
            return t * t * (3 - 2 * t);
        case CameraBlendStyle::EaseIn:
            return t * t;
        case CameraBlendStyle::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case CameraBlendStyle::Linear:
            return t;
    }
    return 1;
}

}  // namespace engine
