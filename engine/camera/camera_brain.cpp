#include "engine/camera/camera_brain.hpp"

#include <algorithm>
#include <vector>

#include "engine/app/frame_steps.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

// Set once the list is gone at exit, so that brains ending after it do not
// reach into it. A plain bool outlives every static object.
bool listGone = false;

struct BrainList {
    BrainList() = default;
    ~BrainList() { listGone = true; }
    BrainList(const BrainList&) = delete;
    BrainList& operator=(const BrainList&) = delete;

    // In the order they were enabled. Placing calls out to no game code, so
    // the list does not change while it is walked.
    std::vector<CameraBrain*> brains;
};

BrainList& List() {
    static BrainList list;
    return list;
}

// Every brain takes itself off as it ends, also when a reset drops its scene
// without callbacks; this only guards against one that did not.
const StaticReset kReset([] { List().brains.clear(); });

const FrameStepRegistration kPlacement(FrameStep::CameraPlacement,
                                       [] { CameraBrain::PlaceCameras(); });

}  // namespace

CameraBrain::CameraBrain(const CameraBrain& other)
    : Behaviour(other), DefaultBlend(other.DefaultBlend) {}

CameraBrain::~CameraBrain() {
    Unlist();
}

void CameraBrain::PlaceCameras() {
    const float deltaTime = Time::deltaTime();
    std::vector<CameraBrain*>& brains = List().brains;
    for (std::size_t i = 0; i < brains.size(); ++i) brains[i]->Place(deltaTime);
}

void CameraBrain::Place(float deltaTime) {
    VirtualCamera* live = VirtualCamera::Live();
    if (live == nullptr) {
        live_ = nullptr;
        from_ = nullptr;
        hadLive_ = false;
        blending_ = false;
        return;
    }
    if (live != live_.Get()) {
        if (hadLive_ && !DefaultBlend.IsCut()) {
            BeginBlend();
        } else {
            blending_ = false;
            from_ = nullptr;
        }
        live_ = live;
    }
    hadLive_ = true;

    CameraState shown = live->UpdateState(deltaTime);
    if (blending_) {
        blendElapsed_ += deltaTime;
        // Frame times summed in floats can fall a hair short of the duration;
        // that sliver is not worth another frame of blending.
        constexpr float kFinishTolerance = 1e-4f;
        if (blendElapsed_ >= blend_.Duration - kFinishTolerance) {
            blending_ = false;
            from_ = nullptr;
        } else {
            VirtualCamera* from = from_.Get();
            if (from != nullptr && from->isActiveAndEnabled())
                fromState_ = from->UpdateState(deltaTime);
            shown = CameraState::Lerp(fromState_, shown,
                                      blend_.Weight(blendElapsed_ / blend_.Duration));
        }
    }
    shown_ = shown;

    transform().SetPositionAndRotation(shown.position, shown.rotation);
    if (!camera_) camera_ = GetComponent<Camera>();
    if (Camera* camera = camera_.Get()) {
        camera->fieldOfView = shown.lens.FieldOfView;
        camera->nearClipPlane = shown.lens.NearClipPlane;
        camera->farClipPlane = shown.lens.FarClipPlane;
    }
}

void CameraBrain::BeginBlend() {
    // A blend cut short freezes where the view was: there is no one camera to follow.
    from_ = blending_ ? Ref<VirtualCamera>() : live_;
    fromState_ = shown_;
    blend_ = DefaultBlend;
    blendElapsed_ = 0;
    blending_ = true;
}

void CameraBrain::OnEnable() {
    live_ = nullptr;
    from_ = nullptr;
    hadLive_ = false;
    blending_ = false;
    std::vector<CameraBrain*>& brains = List().brains;
    if (std::find(brains.begin(), brains.end(), this) == brains.end()) brains.push_back(this);
}

void CameraBrain::OnDisable() {
    Unlist();
}

void CameraBrain::Unlist() {
    if (listGone) return;
    std::erase(List().brains, this);
}

}  // namespace engine
