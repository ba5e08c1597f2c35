#include "engine/camera/virtual_camera.hpp"

#include <algorithm>
#include <vector>

#include "engine/app/startup_hooks.hpp"
#include "engine/camera/camera_body.hpp"
#include "engine/camera/camera_noise.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

// Set once the list is gone at exit, so that cameras ending after it do not
// reach into it. A plain bool outlives every static object.
bool listGone = false;

struct VirtualCameraList {
    VirtualCameraList() = default;
    ~VirtualCameraList() { listGone = true; }
    VirtualCameraList(const VirtualCameraList&) = delete;
    VirtualCameraList& operator=(const VirtualCameraList&) = delete;

    // In the order they were enabled, which breaks ties of priority. Nothing
    // calls out while it is walked.
    std::vector<VirtualCamera*> cameras;
};

VirtualCameraList& List() {
    static VirtualCameraList list;
    return list;
}

// Every camera takes itself off as it ends, also when a reset drops its scene
// without callbacks; this only guards against one that did not.
const StaticReset kReset([] { List().cameras.clear(); });

}  // namespace

VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Behaviour(other),
      Priority(other.Priority),
      Follow(other.Follow),
      LookAt(other.LookAt),
      Lens(other.Lens) {}

VirtualCamera::~VirtualCamera() {
    Unlist();
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* live = nullptr;
    // Later in the list is enabled later, so it wins a tie.
    for (VirtualCamera* camera : List().cameras)
        if (live == nullptr || camera->Priority >= live->Priority) live = camera;
    return live;
}

const CameraState& VirtualCamera::UpdateState(float deltaTime) {
    const int64_t frame = Time::frameCount();
    if (updatedFrame_ == frame) return state_;
    const bool restart = updatedFrame_ < 0 || updatedFrame_ + 1 != frame;
    updatedFrame_ = frame;

    Transform& own = transform();
    CameraState state{.position = own.position(), .rotation = own.rotation(), .lens = Lens};
    if (const Transform* target = Follow.Get()) {
        if (CameraBody* body = GetComponent<CameraBody>()) {
            body->Place(*target, state, deltaTime, restart);
        } else {
            state.position = target->position();
            state.rotation = target->rotation();
        }
    }
    if (const Transform* aim = LookAt.Get()) {
        const Vector3 toAim = aim->position() - state.position;
        if (toAim.SqrMagnitude() > 1e-10f) state.rotation = Quaternion::LookRotation(toAim);
    }
    own.SetPositionAndRotation(state.position, state.rotation);
    if (CameraNoise* noise = GetComponent<CameraNoise>()) noise->Apply(state, deltaTime);
    state_ = state;
    return state_;
}

void VirtualCamera::OnEnable() {
    updatedFrame_ = -1;
    std::vector<VirtualCamera*>& cameras = List().cameras;
    // Enabled again, it goes to the back: the most recent activation wins a tie.
    std::erase(cameras, this);
    cameras.push_back(this);
}

void VirtualCamera::OnDisable() {
    Unlist();
}

void VirtualCamera::Unlist() {
    if (listGone) return;
    std::erase(List().cameras, this);
}

}  // namespace engine
