#pragma once
// The brain sits on the main camera and, once a frame at the camera
// placement step (after the late updates), places its object and sets its
// Camera's lens from the live virtual camera. When the live virtual camera
// changes it blends from what it showed to the new one with DefaultBlend; a
// change during a blend blends on from wherever the view was. The camera it
// blends away from goes on moving while it stays enabled and holds its last
// state once it is disabled or destroyed. The first virtual camera it sees,
// and one that goes live after none was, is cut to. With no live virtual
// camera the camera stays where it is.
//
// An enabled brain is listed for the placement step; disabling or destroying
// it, by whatever path, takes it off in the same step. It holds the virtual
// cameras it blends between by Ref, so either may go at any time.

#include "engine/camera/camera_blend.hpp"
#include "engine/camera/camera_state.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain final : public Behaviour {
public:
    CameraBrain() = default;
    // A copy has the original's settings and starts as a brain that has seen nothing.
    CameraBrain(const CameraBrain& other);
    ~CameraBrain() override;

    CameraBlendDefinition DefaultBlend;

    // The virtual camera it showed at its last placement; null when none.
    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    // True from the placement that began a blend until the one that ends it.
    bool IsBlending() const { return blending_; }

    // The camera placement step: every listed brain places its camera.
    static void PlaceCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Place(float deltaTime);
    void BeginBlend();
    void Unlist();

    Ref<VirtualCamera> live_;
    // Whether a virtual camera was live at the last placement.
    bool hadLive_ = false;
    bool blending_ = false;
    // The camera blended away from, while it is still there to ask.
    Ref<VirtualCamera> from_;
    CameraState fromState_;
    CameraBlendDefinition blend_;
    float blendElapsed_ = 0;
    CameraState shown_;
    Ref<Camera> camera_;
};

}  // namespace engine
