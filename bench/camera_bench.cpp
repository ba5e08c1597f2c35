// Placing the main camera each frame: a brain with a shaking over-the-shoulder
// view, against a camera placement step written out by hand for the same
// rig. Both run whole frames, so the difference is the placement itself.

#include <benchmark/benchmark.h>

#include <cmath>

#include "allocation_counter.hpp"
#include "engine/app/application.hpp"
#include "engine/app/frame_steps.hpp"
#include "engine/app/runtime.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_brain.hpp"
#include "engine/camera/camera_noise.hpp"
#include "engine/camera/third_person_follow.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/time/time.hpp"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;

// Turns and walks the target, as a player controller would.
class Stroller : public Behaviour {
public:
    // The steps are fixed per frame and not scaled by delta time: 0.05 a frame makes 3 units in 60
    // frames. The target therefore moves on every frame, and takes the same path with and without
    // the brain.
    void LateUpdate() override {
        transform().Rotate({0, 0.5f, 0});
        transform().Translate({0, 0, 0.05f});
    }
};

// Borrowed pointers into the scene that Build makes, for use before the benchmark's closing
// Runtime::ResetAll.
struct Rig {
    Transform* target = nullptr;
    Transform* camera = nullptr;
    VirtualCamera* over = nullptr;
    VirtualCamera* ahead = nullptr;
};

Rig Build(bool withBrain) {
    Runtime::ResetAll();
    Application::SetPlaying(true);
    Rig rig;
    GameObject& player = GameObject::Create("Player");
    player.AddComponent<Stroller>();
    GameObject& target = GameObject::Create("CameraTarget", &player);
    target.transform().SetLocalPosition({0, 1.6f, 0});
    rig.target = &target.transform();
    GameObject& main = GameObject::Create("Main Camera");
    main.tag = "MainCamera";
    main.AddComponent<Camera>();
    rig.camera = &main.transform();
    // The hand-written benchmark stops here with a bare camera; `over` and `ahead` stay null and
    // must not be used.
    if (!withBrain) return rig;
    main.AddComponent<CameraBrain>().DefaultBlend = {.Style = CameraBlendStyle::EaseInOut,
                                                     .Duration = 0.25f};
    // Walks over the addresses of the two fields, so that one body creates both views and stores
    // each in its own slot.
    for (VirtualCamera** slot : {&rig.over, &rig.ahead}) {
        GameObject& view = GameObject::Create("View");
        VirtualCamera& vcam = view.AddComponent<VirtualCamera>();
        vcam.Follow = target.transform();
        ThirdPersonFollow& body = view.AddComponent<ThirdPersonFollow>();
        body.ShoulderOffset = {0.5f, 0.2f, 0};
        // The views differ only in distance, 3 against 0, so going from one to the other really
        // moves the camera and gives a blend something to do.
        body.CameraDistance = slot == &rig.over ? 3.0f : 0.0f;
        view.AddComponent<CameraNoise>();
        *slot = &vcam;
    }
    return rig;
}

// Runs three frames outside the timed loop, so that first-frame work and list growth stay out of
// the measurement.
void Settle() {
    for (int i = 0; i < 3; ++i) Runtime::Frame(kStep);
}

void BM_CameraBrainFrame(benchmark::State& state) {
    const Rig rig = Build(true);
    // Leaves `over` as the only enabled view, so the loop measures following and shake without a
    // blend.
    rig.ahead->SetEnabled(false);
    Settle();
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        Runtime::Frame(kStep);
        // Reading the position is part of the timed work; the hand-written benchmark does the
        // same, which keeps the two comparable.
        benchmark::DoNotOptimize(rig.camera->position());
    }
    const uint64_t allocations = bench_support::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a steady camera frame allocated");
    Runtime::ResetAll();
}
BENCHMARK(BM_CameraBrainFrame);

// Switching views every half second, so that most frames blend.
void BM_CameraBrainBlendingFrame(benchmark::State& state) {
    const Rig rig = Build(true);
    Settle();
    // The first switches grow the lists to their size; after that nothing may allocate.
    for (int i = 0; i < 2; ++i) {
        // Two toggles leave `ahead` enabled again, as Build made it, before the count is read.
        rig.ahead->SetEnabled(!rig.ahead->enabled());
        Settle();
    }
    const uint64_t before = bench_support::AllocationCount();
    int frame = 0;
    for (auto _ : state) {
        // 30 frames are half a second, and a 0.25 second blend takes 15 of them, so a blend has
        // run out before the next toggle. Counting up first puts the first toggle on the 30th
        // frame, not the first.
        if (++frame % 30 == 0) rig.ahead->SetEnabled(!rig.ahead->enabled());
        Runtime::Frame(kStep);
        benchmark::DoNotOptimize(rig.camera->position());
    }
    const uint64_t allocations = bench_support::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a blending camera frame allocated");
    Runtime::ResetAll();
}
BENCHMARK(BM_CameraBrainBlendingFrame);

// The baseline: the same over-the-shoulder pose and one sine of shake per
// axis, computed straight into the camera's transform at the same step.
void BM_HandWrittenPlacementFrame(benchmark::State& state) {
    const Rig rig = Build(false);
    // Kept outside the step so that it carries over from frame to frame. The step refers to this
    // and to `rig` by reference, so no frame may run it once this function has returned.
    double shakeTime = 0;
    FrameSteps::Register(FrameStep::CameraPlacement, [&rig, &shakeTime] {
        const Quaternion rotation = rig.target->rotation();
        const Vector3 forward = rotation * Vector3::forward;
        // Dropping the height of `forward` leaves only the turn about the vertical, so the
        // shoulder offset stays level even if the target pitches, while the pull back of 3 follows
        // the full rotation.
        const Quaternion heading = Quaternion::LookRotation({forward.x, 0, forward.z});
        shakeTime += Time::deltaTime();
        const auto wave = [&](float frequency) {
            // The factor is two pi, which makes `frequency` cycles per second: at 0.83 a cycle
            // takes about 1.2 seconds.
            return static_cast<float>(std::sin(shakeTime * frequency * 6.283185307179586));
        };
        // Each axis has its own frequency, so the three do not swing in step.
        const Vector3 shake{0.03f * wave(0.83f), 0.03f * wave(0.67f), 0.02f * wave(0.53f)};
        // Uses the offset and distance of the `over` view. With the target unturned at (0, 1.6, 0)
        // this gives (0.5, 1.8, -3).
        const Vector3 position = rig.target->position() + heading * Vector3{0.5f, 0.2f, 0} +
                                 rotation * Vector3{0, 0, -3};
        // The shake is turned by `rotation` first, so it moves along the view's own axes and not
        // the world's; the small rotation is multiplied on the right for the same reason.
        rig.camera->SetPositionAndRotation(
            position + rotation * shake,
            rotation *
                Quaternion::Euler(0.8f * wave(0.41f), 0.8f * wave(0.37f), 0.3f * wave(0.29f)));
    });
    Settle();
    for (auto _ : state) {
        Runtime::Frame(kStep);
        benchmark::DoNotOptimize(rig.camera->position());
    }
    Runtime::ResetAll();
}
BENCHMARK(BM_HandWrittenPlacementFrame);

}  // namespace
