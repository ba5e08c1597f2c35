#include "engine/camera/camera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/startup_hooks.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/ui/screen.hpp"

namespace engine {

namespace {

// Set once the list is gone at exit, so that cameras ending after it do not
// reach into it. A plain bool outlives every static object.
bool listGone = false;

struct CameraList {
    CameraList() = default;
    ~CameraList() { listGone = true; }
    CameraList(const CameraList&) = delete;
    CameraList& operator=(const CameraList&) = delete;

    // In the order they were enabled. Nothing calls out while it is walked.
    std::vector<Camera*> cameras;
};

CameraList& List() {
    static CameraList list;
    return list;
}

// Scenes dropped by a reset end their cameras without callbacks; each takes
// itself off as it ends, so this only guards against one that did not.
const StaticReset kReset([] { List().cameras.clear(); });

// Keeps a point in the camera's own plane from dividing by zero: it lands far
// off the screen on its own side instead.
float Depth(float z) {
    constexpr float kNearest = 1e-6f;
    if (Mathf::Abs(z) >= kNearest) return z;
    return z < 0 ? -kNearest : kNearest;
}

// The view angle is taken within (0, 179] degrees, so that a lens set to
// nothing or to a half turn still maps points to somewhere.
float TanHalfAngle(float fieldOfView) {
    constexpr float kNarrowest = 1e-5f;
    constexpr float kWidest = 179;
    const float degrees =
        std::isnan(fieldOfView) ? kNarrowest : Mathf::Clamp(fieldOfView, kNarrowest, kWidest);
    return Mathf::Tan(degrees * 0.5f * Mathf::Deg2Rad);
}

}  // namespace

Camera::~Camera() {
    Unlist();
}

Camera* Camera::main() {
    for (Camera* camera : List().cameras)
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vector3 Camera::ViewportOf(Vector3 local) const {
    const float tanHalf = TanHalfAngle(fieldOfView);
    const float depth = Depth(local.z);
    return {0.5f + 0.5f * local.x / (depth * tanHalf * aspect()),
            0.5f + 0.5f * local.y / (depth * tanHalf), local.z};
}

Vector3 Camera::LocalOf(Vector3 viewportPoint) const {
    const float tanHalf = TanHalfAngle(fieldOfView);
    const float depth = viewportPoint.z;
    return {(viewportPoint.x * 2.0f - 1.0f) * depth * tanHalf * aspect(),
            (viewportPoint.y * 2.0f - 1.0f) * depth * tanHalf, depth};
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    const Vector3 atUnitDepth = LocalOf({screenPoint.x / static_cast<float>(Screen::width()),
                                         screenPoint.y / static_cast<float>(Screen::height()), 1});
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    // It starts on the near plane, where drawing does.
    return Ray(t.position() + rotation * (atUnitDepth * nearClipPlane), rotation * atUnitDepth);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (worldPoint - t.position());
    const Vector3 viewport = ViewportOf(local);
    return {viewport.x * static_cast<float>(Screen::width()),
            viewport.y * static_cast<float>(Screen::height()), viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return ViewportToWorldPoint({screenPoint.x / static_cast<float>(Screen::width()),
                                 screenPoint.y / static_cast<float>(Screen::height()),
                                 screenPoint.z});
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * LocalOf(viewportPoint);
}

void Camera::OnEnable() {
    std::vector<Camera*>& cameras = List().cameras;
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
    Unlist();
}

void Camera::Unlist() {
    if (listGone) return;
    std::erase(List().cameras, this);
}

}  // namespace engine
