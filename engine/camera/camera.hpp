#pragma once
// A perspective camera: where the view is taken from (its object's position
// and rotation, scale ignored), how wide it is, and the mapping between world
// points and screen pixels. It covers the whole screen, so its aspect is the
// screen's. Screen points are pixels from the lower left with z the depth in
// world units along the camera's forward; viewport points are the same with
// x and y in 0..1.
//
// An enabled camera (on an active object) is listed; disabling it or
// destroying it, by whatever path, takes it off the list in the same step.
// `main()` is the first listed camera whose object is tagged "MainCamera".

#include "engine/math/ray.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/layers.hpp"

namespace engine {

class Camera final : public Behaviour {
public:
    Camera() = default;
    // A copy has the original's settings and is listed once it is enabled.
    Camera(const Camera& other) = default;
    ~Camera() override;

    // The vertical view angle in degrees; the mappings below take it within (0, 179].
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // The layers whose renderers it draws.
    LayerMask cullingMask = LayerMask::Everything();

    // The enabled camera tagged "MainCamera" that was enabled first; null when there is none.
    static Camera* main();

    // Width over height of the screen.
    float aspect() const;

    // The ray from the near plane through the screen point (its z is ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // Points behind the camera get a negative z.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The world point at the screen point's z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Where a point in the camera's own axes falls, as a viewport point.
    Vector3 ViewportOf(Vector3 local) const;
    // The point in the camera's own axes at a viewport point's depth.
    Vector3 LocalOf(Vector3 viewportPoint) const;
    void Unlist();
};

}  // namespace engine
