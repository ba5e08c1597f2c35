/*
 * Drives a CameraBrain through cuts and blends between virtual cameras and reads the outcome off
 * the real camera's transform and lens. The enabled virtual camera with the highest priority is
 * the live one, so tests switch views by enabling, disabling, adding or destroying them and then
 * step frames, sixty to the second. The two views of the fixture differ in position, rotation and
 * field of view, which lets a single weight predict the whole picture. The last tests remove a
 * view or the brain in the middle of a blend and check what the engine settles on.
 */
#include "engine/camera/camera_brain.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../math/math_expect.hpp"
#include "camera_fixture.hpp"
#include "engine/object/destroy.hpp"

namespace engine {
namespace {

using testing::CameraTest;
using testing::Hook;
using testing::Near;
using testing::SameRotation;

// Two views to blend between: From at the origin looking ahead with a narrow
// lens, To ten units right looking right with a wide one.
class BlendTest : public CameraTest {
protected:
    // Also called directly by the destruction tests after a reset, so it sets all four pointers
    // anew. The frame at the end runs with To disabled and leaves the view on From, at weight 0.
    void SetUp() override {
        brain = &MakeMainCamera();
        camera = brain->GetComponent<Camera>();
        from = &MakeVirtualCamera("From", 10);
        from->Lens.FieldOfView = 40;
        to = &MakeVirtualCamera("To", 20, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
        to->Lens.FieldOfView = 80;
        // To has the higher priority, 20 against 10, so enabling it is enough to begin a switch
        // and disabling it leads back to From.
        to->SetEnabled(false);
        RunFrames(1);
    }

    // Where the view is expected after the blend has moved by the weight.
    void ExpectWeight(float weight) {
        // At weight 0.25 this means x = 2.5, a field of view of 50 and a turn of 22.5 degrees.
        EXPECT_NEAR(brain->transform().position().x, 10 * weight, 1e-3f);
        EXPECT_NEAR(camera->fieldOfView, 40 + 40 * weight, 1e-3f);
        EXPECT_TRUE(SameRotation(brain->transform().rotation(),
                                 Quaternion::Euler(0, 90 * weight, 0), 0.05));
    }

    // These point to objects the engine owns. A destroy or reset ends them, and SetUp has to run
    // before the pointers are used again.
    CameraBrain* brain = nullptr;
    Camera* camera = nullptr;
    VirtualCamera* from = nullptr;
    VirtualCamera* to = nullptr;
};

TEST_F(BlendTest, ABlendMovesPoseAndLensAlongItsStyle) {
    struct Case {
        CameraBlendStyle style;
        float duration;
        int frames;
        float weight;
    };
    // The weight is the style's curve at t = frames / 60 / duration. EaseInOut follows 3t² - 2t³,
    // so 15 frames of one second give 0.1875 - 0.03125 = 0.15625. At t = 0.5 EaseIn gives 0.25 and
    // EaseOut 0.75. A cut, or a duration of 0, is complete after one frame.
    const Case cases[] = {
        {CameraBlendStyle::EaseInOut, 1, 15, 0.15625f},
        {CameraBlendStyle::EaseInOut, 1, 30, 0.5f},
        {CameraBlendStyle::EaseInOut, 1, 45, 0.84375f},
        {CameraBlendStyle::EaseInOut, 1, 60, 1},
        {CameraBlendStyle::EaseInOut, 2, 60, 0.5f},
        {CameraBlendStyle::Linear, 1, 15, 0.25f},
        {CameraBlendStyle::EaseIn, 1, 30, 0.25f},
        {CameraBlendStyle::EaseOut, 1, 30, 0.75f},
        {CameraBlendStyle::Cut, 1, 1, 1},
        {CameraBlendStyle::Linear, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << static_cast<int>(c.style) << ", "
                                          << c.duration << " s, " << c.frames << " frames");
        // Cuts back to From first, so the case does not start inside a blend left by the one
        // before.
        brain->DefaultBlend = {.Style = CameraBlendStyle::Cut, .Duration = 0};
        to->SetEnabled(false);
        RunFrames(1);
        ExpectWeight(0);
        brain->DefaultBlend = {.Style = c.style, .Duration = c.duration};
        to->SetEnabled(true);
        RunFrames(c.frames);
        ExpectWeight(c.weight);
        // The blend is over on the very frame its weight reaches 1, not one frame later.
        EXPECT_EQ(brain->IsBlending(), c.weight < 1);
        EXPECT_EQ(brain->ActiveVirtualCamera(), to);
    }
}

TEST_F(BlendTest, TheFirstViewAndOneAfterNoViewAreCutTo) {
    brain->DefaultBlend = {.Style = CameraBlendStyle::Linear, .Duration = 1};
    // With neither view enabled there is no live camera, so the next one has nothing to blend from
    // and is cut to despite the one-second blend set above.
    from->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    to->SetEnabled(true);
    RunFrames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectWeight(1);

    CameraBrain& second = MakeMainCamera("Second");
    // The fixture gives a new brain a cut by default, which would hide what is tested here.
    second.DefaultBlend = brain->DefaultBlend;
    RunFrames(1);
    EXPECT_FALSE(second.IsBlending()) << "a new brain has nothing to blend from";
    EXPECT_TRUE(Near(second.transform().position(), {10, 0, 0}));
}

TEST_F(BlendTest, ADisabledBrainLeavesItsCameraAloneAndCutsWhenEnabledAgain) {
    brain->DefaultBlend = {.Style = CameraBlendStyle::Linear, .Duration = 1};
    brain->SetEnabled(false);
    to->SetEnabled(true);
    // To becomes the live choice during these frames, but the switched-off brain must leave the
    // camera at From.
    RunFrames(10);
    ExpectWeight(0);
    brain->SetEnabled(true);
    RunFrames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectWeight(1);
}

TEST_F(BlendTest, ASwitchDuringABlendBlendsOnFromWhereTheViewWas) {
    brain->DefaultBlend = {.Style = CameraBlendStyle::Linear, .Duration = 1};
    to->SetEnabled(true);
    RunFrames(30);
    // Thirty linear frames of sixty put this at x = 5.
    const Vector3 halfway = brain->transform().position();
    VirtualCamera& third = MakeVirtualCamera("Third", 30, {5, 8, 0});
    RunFrames(1);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), &third);
    // One frame of a one-second blend: a sixtieth of the way on, no jump.
    const Vector3 next = brain->transform().position();
    EXPECT_TRUE(Near(next, Vector3::Lerp(halfway, {5, 8, 0}, 1.0f / 60), 1e-3f));
    // With the frame already run this makes 60, a full second counted from the second switch and
    // not from the first.
    RunFrames(59);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(brain->transform().position(), {5, 8, 0}));
}

TEST_F(BlendTest, TheViewBlendedAwayFromMovesWhileEnabledAndHoldsOnceDisabled) {
    brain->DefaultBlend = {.Style = CameraBlendStyle::Linear, .Duration = 1};
    Hook& mover = from->gameObject().AddComponent<Hook>();
    // The object rises by one unit in each late update, so its height tells how many frames it has
    // moved.
    mover.lateUpdate = [](Hook& h) { h.transform().Translate({0, 1, 0}); };
    RunFrames(1);
    const float startY = from->transform().position().y;
    to->SetEnabled(true);
    RunFrames(30);
    // Half of the way between a view still rising and one at y = 0.
    EXPECT_NEAR(brain->transform().position().y, (startY + 30) * 0.5f, 1e-3f);

    // This switches off the virtual camera alone, while the hook goes on raising its object. The
    // height expected below therefore comes from the last state the view had when enabled, not
    // from the transform. After 45 of 60 frames, From still weighs 0.25.
    from->SetEnabled(false);
    RunFrames(15);
    EXPECT_NEAR(brain->transform().position().y, (startY + 30) * 0.25f, 1e-3f)
        << "held at its last state";
}

TEST_F(BlendTest, EitherViewOfABlendMayGoAtAnyTime) {
    struct Case {
        const char* name;
        std::function<void()> end;
        // The name NameOf gives once things have settled, with "none" standing for no live camera.
        const char* liveAfter;
    };
    const Case cases[] = {
        {"the live view destroyed", [this] { Destroy(&to->gameObject()); }, "From"},
        {"the live view destroyed at once", [this] { DestroyImmediate(&to->gameObject()); },
         "From"},
        {"the live view destroyed in its own disable callback",
         [this] {
             to->gameObject().AddComponent<Hook>().onDisable = [](Hook& h) {
                 DestroyImmediate(&h.gameObject());
             };
             to->gameObject().SetActive(false);
         },
         "From"},
        {"the view blended from destroyed", [this] { DestroyImmediate(&from->gameObject()); },
         "To"},
        {"both destroyed",
         [this] {
             Destroy(&from->gameObject());
             Destroy(&to->gameObject());
         },
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has destroyed part of the scene, so each one starts from a reset
        // engine and fresh pointers.
        Runtime::ResetAll();
        Application::SetPlaying(true);
        SetUp();
        brain->DefaultBlend = {.Style = CameraBlendStyle::EaseInOut, .Duration = 1};
        to->SetEnabled(true);
        // A third of the way through the one-second blend, so both views still take part when one
        // goes.
        RunFrames(20);
        ASSERT_TRUE(brain->IsBlending());
        c.end();
        // Longer than a whole blend, so one that starts back towards From has time to finish.
        RunFrames(90);
        EXPECT_EQ(NameOf(brain->ActiveVirtualCamera()), c.liveAfter);
        EXPECT_FALSE(brain->IsBlending());
        if (std::string(c.liveAfter) == "From") ExpectWeight(0);
        if (std::string(c.liveAfter) == "To") ExpectWeight(1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(BlendTest, DestroyingTheMainCameraMidBlendTakesItsBrainOffThePlacementStep) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> end;
    };
    const Case cases[] = {
        {"deferred", [](GameObject& go) { Destroy(&go); }},
        {"at once", [](GameObject& go) { DestroyImmediate(&go); }},
        {"the brain alone",
         [](GameObject& go) { DestroyImmediate(go.GetComponent<CameraBrain>()); }},
        {"from a late update on it",
         [](GameObject& go) {
             go.AddComponent<Hook>().lateUpdate = [](Hook& h) {
                 DestroyImmediate(&h.gameObject());
             };
         }},
        {"from its own disable callback",
         [](GameObject& go) {
             go.AddComponent<Hook>().onDisable = [](Hook& h) { DestroyImmediate(&h.gameObject()); };
             go.SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::ResetAll();
        Application::SetPlaying(true);
        SetUp();
        brain->DefaultBlend = {.Style = CameraBlendStyle::EaseInOut, .Duration = 1};
        to->SetEnabled(true);
        RunFrames(20);
        c.end(brain->gameObject());
        // These frames run with the brain gone; a placement step still holding it would reach a
        // destroyed object here.
        RunFrames(5);
        // A new main camera is placed from the live view at once.
        CameraBrain& next = MakeMainCamera("Next");
        // A one-second blend is set on purpose: the new brain must cut to the live view even so.
        next.DefaultBlend = {.Style = CameraBlendStyle::EaseInOut, .Duration = 1};
        RunFrames(1);
        EXPECT_EQ(next.ActiveVirtualCamera(), to);
        EXPECT_FALSE(next.IsBlending());
        EXPECT_TRUE(Near(next.transform().position(), {10, 0, 0}));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace engine
