#pragma once
// How the brain moves from one virtual camera to the next: the shape of the
// move and how long it takes.

namespace engine {

enum class CameraBlendStyle {
    // At once, whatever the duration.
    Cut,
    // Slow at both ends.
    EaseInOut,
    // Slow to leave, fast to arrive.
    EaseIn,
    // Fast to leave, slow to arrive.
    EaseOut,
    Linear,
};

struct CameraBlendDefinition {
    CameraBlendStyle Style = CameraBlendStyle::EaseInOut;
    // Seconds of scaled time; 0 or less is a cut.
    float Duration = 2;

    bool IsCut() const { return Style == CameraBlendStyle::Cut || !(Duration > 0); }
    // How far the blend has moved when the given share of its time has passed
    // (clamped to 0..1): 0 at the start, 1 at the end.
    float Weight(float timeShare) const;
};

}  // namespace engine
