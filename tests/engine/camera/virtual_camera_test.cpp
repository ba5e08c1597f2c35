/*
 * Checks which virtual camera goes live and where the main camera then ends up, by building small
 * scenes and running frames. Tests change priorities, targets or component fields, call RunFrames,
 * and read the brain's transform, since the live camera's pose reaches the main camera's object
 * during a frame. Body components give the position, LookAt gives the aim, and CameraNoise adds a
 * shake on top. Table-driven tests reuse one scene, so state carries over between cases unless the
 * loop sets it again.
 */
#include "engine/camera/virtual_camera.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../math/math_expect.hpp"
#include "camera_fixture.hpp"
#include "engine/camera/camera_noise.hpp"
#include "engine/camera/third_person_follow.hpp"
#include "engine/camera/transposer.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"

namespace engine {
namespace {

using testing::CameraTest;
using testing::Hook;
using testing::Near;
using testing::SameRotation;

TEST_F(CameraTest, HighestPriorityIsLiveAndTheLastEnabledWinsATie) {
    CameraBrain& brain = MakeMainCamera();
    VirtualCamera& a = MakeVirtualCamera("A", 10);
    VirtualCamera& b = MakeVirtualCamera("B", 10);
    VirtualCamera& c = MakeVirtualCamera("C", 5);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* live;
    };
    // The steps build on each other and cannot be reordered. B at 11 wins until its object goes
    // inactive, which leaves A at 10 over C at 5. B is still inactive at the end, so disabling A
    // leaves none. Once C is destroyed, no later step may use c.
    const Step steps[] = {
        {"equal priorities", [] {}, "B"},
        {"the newest of equals is disabled", [&] { b.SetEnabled(false); }, "A"},
        {"and enabled again", [&] { b.SetEnabled(true); }, "B"},
        {"an older one enabled again",
         [&] {
             // No frame runs between these calls, so the tie order has to change on enabling
             // itself. A becomes the newest at priority 10 and beats B.
             a.SetEnabled(false);
             a.SetEnabled(true);
         },
         "A"},
        {"a higher priority", [&] { b.Priority = 11; }, "B"},
        {"its object deactivated", [&] { b.gameObject().SetActive(false); }, "A"},
        {"a lower one raised above", [&] { c.Priority = 12; }, "C"},
        {"it is destroyed", [&] { DestroyImmediate(&c.gameObject()); }, "A"},
        {"the last one disabled", [&] { a.SetEnabled(false); }, "none"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(NameOf(VirtualCamera::Live()), s.live);
        RunFrames(1);
        EXPECT_EQ(NameOf(brain.ActiveVirtualCamera()), s.live);
    }
}

// Moves the player late in the frame, as a controller would.
class Walker : public Behaviour {
public:
    Vector3 velocity;
    // The 0.1 is a fixed step per frame, not the frame's duration. World space keeps the path
    // along X although the player is turned by 40 degrees.
    void LateUpdate() override { transform().Translate(velocity * 0.1f, Space::World); }
};

// The walker moves in LateUpdate, so the brain has to place its object after that; placed sooner,
// it would trail the target by 0.1.
TEST_F(CameraTest, FirstPersonTakesTheTargetsPositionAndRotationInTheSameFrame) {
    CameraBrain& brain = MakeMainCamera();
    GameObject& player = GameObject::Create("Player");
    player.transform().SetPositionAndRotation({3, 0, 4}, Quaternion::Euler(0, 40, 0));
    GameObject& target = GameObject::Create("CameraTarget", &player);
    target.transform().SetLocalPositionAndRotation({0, 1.6f, 0}, Quaternion::Euler(20, 0, 0));
    Walker& walker = player.AddComponent<Walker>();
    walker.velocity = {1, 0, 0};
    MakeVirtualCamera("FP", 10).Follow = target.transform();

    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        RunFrames(1);
        EXPECT_TRUE(Near(brain.transform().position(), target.transform().position()));
        EXPECT_TRUE(SameRotation(brain.transform().rotation(), target.transform().rotation()));
    }
    // The loop would also pass if nothing had moved, so a fixed point is checked: three steps of
    // 0.1 take X from 3 to 3.3. The height of 1.6 lies on the yaw axis, so the player's turn does
    // not shift it.
    EXPECT_TRUE(Near(brain.transform().position(), {3.3f, 1.6f, 4}));
}

// Inputs and expected world position of one case. A cameraSide of 1 keeps the X of shoulderOffset,
// 0 mirrors it and 0.5 cancels it: 0.5 becomes 0.5, -0.5 or 0.
struct FollowCase {
    const char* name;
    Vector3 targetPosition;
    Vector3 targetEuler;
    Vector3 shoulderOffset;
    float cameraDistance;
    float cameraSide;
    Vector3 expected;
};

TEST_F(CameraTest, ThirdPersonHangsBehindTheShoulderLookingAlongTheTarget) {
    // At a yaw of 90 the target's right is -Z and its forward +X, so from (2, 1, 2) the shoulder
    // is at (2, 1.2, 1.5) and 3 backwards ends at (-1, 1.2, 1.5). Looking down by 30 raises the
    // arm's end by 3 sin 30 = 1.5, from 1.2 to 2.7, and leaves 3 cos 30 = 2.598 behind.
    const FollowCase cases[] = {
        {"right shoulder", {0, 1, 0}, {0, 0, 0}, {0.5f, 0.2f, 0}, 3, 1, {0.5f, 1.2f, -3}},
        {"left shoulder", {0, 1, 0}, {0, 0, 0}, {0.5f, 0.2f, 0}, 3, 0, {-0.5f, 1.2f, -3}},
        {"centred", {0, 1, 0}, {0, 0, 0}, {0.5f, 0.2f, 0}, 3, 0.5f, {0, 1.2f, -3}},
        {"target turned right", {2, 1, 2}, {0, 90, 0}, {0.5f, 0.2f, 0}, 3, 1, {-1, 1.2f, 1.5f}},
        // The shoulder keeps level; the arm follows the pitch.
        {"target looking down",
         {0, 1, 0},
         {30, 0, 0},
         {0.5f, 0.2f, 0},
         3,
         1,
         {0.5f, 2.7f, -2.59807621f}},
        {"no distance", {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, 0, 1, {0, 1, 0}},
    };
    CameraBrain& brain = MakeMainCamera();
    GameObject& target = GameObject::Create("CameraTarget");
    VirtualCamera& tp = MakeVirtualCamera("TP", 10);
    tp.Follow = target.transform();
    ThirdPersonFollow& body = tp.gameObject().AddComponent<ThirdPersonFollow>();
    // The camera stays live from case to case, so arriving in a single frame also relies on
    // Damping, which is not set here, adding no lag by default.
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        target.transform().SetPositionAndRotation(c.targetPosition,
                                                  Quaternion::Euler(c.targetEuler));
        body.ShoulderOffset = c.shoulderOffset;
        body.CameraDistance = c.cameraDistance;
        body.CameraSide = c.cameraSide;
        RunFrames(1);
        EXPECT_TRUE(Near(brain.transform().position(), c.expected, 1e-4f));
        EXPECT_TRUE(SameRotation(brain.transform().rotation(), target.transform().rotation()));
        EXPECT_TRUE(Near(tp.transform().position(), c.expected, 1e-4f)) << "its own transform too";
    }
}

TEST_F(CameraTest, ThirdPersonDampingLagsBehindAndCatchesUpOnlyOnDampedAxes) {
    CameraBrain& brain = MakeMainCamera();
    GameObject& target = GameObject::Create("CameraTarget");
    VirtualCamera& tp = MakeVirtualCamera("TP", 10);
    tp.Follow = target.transform();
    ThirdPersonFollow& body = tp.gameObject().AddComponent<ThirdPersonFollow>();
    // With no shoulder and no arm, the camera's position is the followed point itself, so any
    // difference from the target is damping.
    body.ShoulderOffset = Vector3::zero;
    body.CameraDistance = 0;
    body.Damping = {0, 0, 1};
    target.transform().SetPosition({0, 0, 5});
    RunFrames(1);
    EXPECT_TRUE(Near(brain.transform().position(), {0, 0, 5})) << "going live is not damped";

    // The gap along Z is 1. One frame must close more than 1 and less than 20 percent of it, and a
    // further second may leave about 1 percent.
    target.transform().SetPosition({2, 0, 6});
    RunFrames(1);
    const Vector3 first = brain.transform().position();
    EXPECT_NEAR(first.x, 2, 1e-5f) << "an undamped axis follows at once";
    EXPECT_GT(first.z, 5.01f);
    EXPECT_LT(first.z, 5.2f);
    RunFor(1);
    EXPECT_NEAR(brain.transform().position().z, 6, 0.011f)
        << "nearly all of it in the damping time";

    // Gone from view and back: it starts where the target is, not where it was.
    tp.SetEnabled(false);
    // The camera spends a frame out of view. A lag carried over from before would leave Z near 6
    // instead of 50.
    RunFrames(1);
    target.transform().SetPosition({0, 0, 50});
    tp.SetEnabled(true);
    RunFrames(1);
    EXPECT_TRUE(Near(brain.transform().position(), {0, 0, 50}));
}

TEST_F(CameraTest, TransposerKeepsItsOffsetInTheTargetsHeadingAndALookAtAims) {
    struct Case {
        const char* name;
        Vector3 targetEuler;
        Vector3 expected;
    };
    // The offset (1, 2, -4) is added to the ship at (0, 1, 0). At a yaw of 90, 1 to the right
    // becomes -1 in Z and 4 backwards becomes -4 in X, giving (-4, 3, -1). Pitch and roll without
    // yaw change nothing.
    const Case cases[] = {
        {"level", {0, 0, 0}, {1, 3, -4}},
        {"turned right", {0, 90, 0}, {-4, 3, -1}},
        {"pitched and rolled", {40, 0, 25}, {1, 3, -4}},
    };
    CameraBrain& brain = MakeMainCamera();
    GameObject& ship = GameObject::Create("Ship");
    ship.transform().SetPosition({0, 1, 0});
    GameObject& mast = GameObject::Create("Mast");
    mast.transform().SetPosition({0, 10, 0});
    // The roll of 5 degrees comes from neither the ship nor the mast, so finding it on the brain
    // shows that the Transposer wrote no rotation.
    VirtualCamera& chase =
        MakeVirtualCamera("Chase", 10, Vector3::zero, Quaternion::Euler(0, 0, 5));
    chase.Follow = ship.transform();
    chase.gameObject().AddComponent<Transposer>().FollowOffset = {1, 2, -4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ship.transform().SetRotation(Quaternion::Euler(c.targetEuler));
        // Puts the roll back in case the aim of the previous case changed the camera's own
        // rotation.
        chase.transform().SetRotation(Quaternion::Euler(0, 0, 5));
        chase.LookAt = nullptr;
        RunFrames(1);
        EXPECT_TRUE(Near(brain.transform().position(), c.expected, 1e-4f));
        EXPECT_TRUE(SameRotation(brain.transform().rotation(), Quaternion::Euler(0, 0, 5)))
            << "the body leaves the rotation alone";
        chase.LookAt = mast.transform();
        RunFrames(1);
        // The aim runs from the place the body gives to the mast at (0, 10, 0). Roll about that
        // direction is not checked.
        EXPECT_TRUE(Near(brain.transform().forward(), (Vector3{0, 10, 0} - c.expected).Normalized(),
                         1e-4f));
    }
}

TEST_F(CameraTest, ACameraWithoutATargetStaysWhereItsTransformIs) {
    CameraBrain& brain = MakeMainCamera();
    GameObject& target = GameObject::Create("CameraTarget");
    target.transform().SetPosition({1, 2, 3});
    VirtualCamera& fp = MakeVirtualCamera("FP", 10);
    fp.Follow = target.transform();
    // This frame lets the camera reach (1, 2, 3) while its target exists; that is the pose
    // expected once the target is gone.
    RunFrames(1);

    // A cutscene camera placed by the game each frame, late.
    VirtualCamera& cutscene = MakeVirtualCamera("Cutscene", 20);
    Hook& director = cutscene.gameObject().AddComponent<Hook>();
    // Two late moves must show as (0, 0, 2) after two frames; a transform read before the late
    // updates would be one step behind.
    director.lateUpdate = [](Hook& h) { h.transform().Translate({0, 0, 1}); };
    RunFrames(2);
    EXPECT_TRUE(Near(brain.transform().position(), {0, 0, 2}));

    cutscene.SetEnabled(false);
    // The target is destroyed before the camera is live again, so the first frame back already has
    // to treat Follow as unset.
    DestroyImmediate(&target);
    RunFrames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &fp);
    EXPECT_TRUE(Near(brain.transform().position(), {1, 2, 3})) << "where its target last was";
}

TEST_F(CameraTest, TheLensSetsTheMainCamerasFieldOfViewAndClipPlanes) {
    CameraBrain& brain = MakeMainCamera();
    Camera& camera = *brain.GetComponent<Camera>();
    VirtualCamera& vcam = MakeVirtualCamera("View", 10);
    vcam.Lens = {.FieldOfView = 40, .NearClipPlane = 0.1f, .FarClipPlane = 500};
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 40);
    EXPECT_FLOAT_EQ(camera.nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 500);
    vcam.Lens.FieldOfView = 45;
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 45) << "a sprint widening the view";

    // The brain keeps placing its object when its camera is gone.
    DestroyImmediate(&camera);
    // The camera reference is dead from here on, while brain stays valid because only the
    // component was destroyed, not its object.
    vcam.transform().SetPosition({0, 0, 9});
    RunFrames(1);
    EXPECT_TRUE(Near(brain.transform().position(), {0, 0, 9}));
}

// One wave moves X and one turns about Y. The other axes have none, so movement there can be
// tested against zero.
NoiseProfile OneWavePerAxis() {
    NoiseProfile profile;
    profile.Position[0] = {{.Frequency = 1, .Amplitude = 0.5f, .Phase = 0.1f}};
    profile.Rotation[1] = {{.Frequency = 1.3f, .Amplitude = 2, .Phase = 0.4f}};
    return profile;
}

TEST_F(CameraTest, NoiseShakesWithinItsAmplitudeAndHoldsStillAtZeroGain) {
    struct Case {
        float amplitudeGain;
        float frequencyGain;
    };
    const Case cases[] = {{0, 1}, {0, 3}, {1, 1}, {2.5f, 1}, {1, 4}, {0.3f, 0.5f}};
    CameraBrain& brain = MakeMainCamera();
    VirtualCamera& vcam = MakeVirtualCamera("Shaky", 10, {1, 2, 3}, Quaternion::Euler(0, 30, 0));
    CameraNoise& noise = vcam.gameObject().AddComponent<CameraNoise>();
    noise.Profile = OneWavePerAxis();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "gains " << c.amplitudeGain << ", " << c.frequencyGain);
        noise.AmplitudeGain = c.amplitudeGain;
        noise.FrequencyGain = c.frequencyGain;
        float widestMove = 0;
        float widestTurn = 0;
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames(1);
            const Transform& shown = brain.transform();
            // Turning the difference back gives the shake in the camera's own axes. With a yaw of
            // 30, a shake along world X would leak into move.z.
            const Vector3 move = Quaternion::Inverse(vcam.transform().rotation()) *
                                 (shown.position() - vcam.transform().position());
            EXPECT_NEAR(move.y, 0, 1e-5f);
            EXPECT_NEAR(move.z, 0, 1e-5f);
            widestMove = std::max(widestMove, std::abs(move.x));
            widestTurn = std::max(widestTurn,
                                  Quaternion::Angle(shown.rotation(), vcam.transform().rotation()));
        }
        EXPECT_TRUE(Near(vcam.transform().position(), {1, 2, 3})) << "the shake is not kept";
        // The move is bounded from both sides: at an amplitude gain of 2.5 it may reach 1.25 and
        // must reach 1.125, so neither an oversized nor a missing shake passes.
        EXPECT_LE(widestMove, 0.5f * c.amplitudeGain + 1e-5f);
        EXPECT_LE(widestTurn, 2 * c.amplitudeGain + 1e-2f);
        // Two seconds cover a whole cycle of each wave at every frequency gain here.
        EXPECT_GE(widestMove, 0.45f * c.amplitudeGain);
        EXPECT_GE(widestTurn, 1.8f * c.amplitudeGain);
    }
}

TEST_F(CameraTest, NoiseAtZeroFrequencyHoldsTheShakeWhereItIsAndReplaysTheSameOnEveryRun) {
    // Builds the scene anew and returns the brain's position after each frame. The gain switches
    // before the middle frame runs: of 40, index 19 is the last with the default gain and 20 the
    // first with the new one.
    auto run = [this](int frames, float frequencyGainAfter) {
        Runtime::ResetAll();
        Application::SetPlaying(true);
        CameraBrain& brain = MakeMainCamera();
        CameraNoise& noise =
            MakeVirtualCamera("Shaky", 10).gameObject().AddComponent<CameraNoise>();
        std::vector<Vector3> path;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame == frames / 2) noise.FrequencyGain = frequencyGainAfter;
            RunFrames(1);
            path.push_back(brain.transform().position());
        }
        return path;
    };
    const std::vector<Vector3> first = run(40, 1);
    const std::vector<Vector3> again = run(40, 1);
    ASSERT_EQ(first.size(), again.size());
    // A tolerance of 0 asks for identical positions, so the noise may not depend on anything that
    // differs between runs, such as the wall clock.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(Near(again[i], first[i], 0)) << i;
    EXPECT_GT(Vector3::Distance(first.front(), first.back()), 1e-4f)
        << "the default profile shakes";

    // The first half must move, or a camera that did not shake at all would pass as held.
    const std::vector<Vector3> held = run(40, 0);
    EXPECT_GT(Vector3::Distance(held[0], held[19]), 1e-4f);
    for (std::size_t i = 20; i < held.size(); ++i) EXPECT_TRUE(Near(held[i], held[20], 0)) << i;
}

TEST_F(CameraTest, ACopiedRigKeepsItsSettingsAndGoesLiveAsTheNewest) {
    CameraBrain& brain = MakeMainCamera();
    GameObject& outside = GameObject::Create("Outside");
    outside.transform().SetPosition({0, 0, 20});
    GameObject& rig = GameObject::Create("Rig");
    GameObject& target = GameObject::Create("Target", &rig);
    target.transform().SetLocalPosition({5, 0, 0});
    GameObject& view = GameObject::Create("View", &rig);
    VirtualCamera& vcam = view.AddComponent<VirtualCamera>();
    vcam.Priority = 7;
    vcam.Follow = target.transform();
    vcam.LookAt = outside.transform();
    vcam.Lens.FieldOfView = 33;
    ThirdPersonFollow& body = view.AddComponent<ThirdPersonFollow>();
    body.ShoulderOffset = {0, 1, 0};
    body.CameraDistance = 4;
    body.CameraSide = 0.5f;
    body.Damping = {2, 2, 2};
    CameraNoise& noise = view.AddComponent<CameraNoise>();
    noise.AmplitudeGain = 0;
    noise.FrequencyGain = 3;
    // Lets the original go live and build up damping state first, which the copy must not take
    // over.
    RunFrames(2);

    GameObject& copyRoot = Instantiate(rig);
    copyRoot.transform().SetPosition({100, 0, 0});
    auto* copy = copyRoot.transform().Find("View")->gameObject().GetComponent<VirtualCamera>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Priority, 7);
    // A reference into the copied hierarchy is redirected to the copy's own object, while one to
    // an object outside it stays as it was.
    EXPECT_EQ(copy->Follow.Get(), copyRoot.transform().Find("Target"));
    EXPECT_EQ(copy->LookAt.Get(), &outside.transform());
    EXPECT_FLOAT_EQ(copy->Lens.FieldOfView, 33);
    const auto* copyBody = copy->GetComponent<ThirdPersonFollow>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_TRUE(Near(copyBody->ShoulderOffset, {0, 1, 0}));
    EXPECT_FLOAT_EQ(copyBody->CameraDistance, 4);
    EXPECT_FLOAT_EQ(copyBody->CameraSide, 0.5f);
    EXPECT_TRUE(Near(copyBody->Damping, {2, 2, 2}));
    const auto* copyNoise = copy->GetComponent<CameraNoise>();
    ASSERT_NE(copyNoise, nullptr);
    EXPECT_FLOAT_EQ(copyNoise->AmplitudeGain, 0);
    EXPECT_FLOAT_EQ(copyNoise->FrequencyGain, 3);

    // The copy ties with the original at 7 and wins as the later one. Its root at 100 plus the
    // target at 5 gives X = 105, and the shoulder gives Y = 1. Damped from the original's place, X
    // would fall far short after one frame.
    RunFrames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), copy);
    // Its damping starts at its own target, not at the original's.
    EXPECT_NEAR(brain.transform().position().x, 105, 1e-4f);
    EXPECT_NEAR(brain.transform().position().y, 1, 1e-4f);
}

}  // namespace
}  // namespace engine
