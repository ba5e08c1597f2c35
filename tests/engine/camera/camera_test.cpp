/*
 * Checks how a Camera maps between world points, screen pixels, viewport positions and rays, and
 * which camera Camera::main() answers with. The mapping tests compare worked-out pixels in both
 * directions, then try lens values that leave the projection undefined. The others create,
 * disable, retag and destroy cameras and ask for the main one after each step, including from
 * inside a destroy callback.
 */
#include "engine/camera/camera.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../math/math_expect.hpp"
#include "camera_fixture.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/screen.hpp"

namespace engine {
namespace {

using testing::CameraTest;
using testing::Hook;
using testing::Near;

struct ProjectionCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    // The vertical angle in degrees. At 90, half the view's height equals the depth, so y = 5 at
    // depth 5 lies on the top edge. A screen of 200 by 100 is twice as wide as high, which puts
    // the right edge at x = 10.
    float fieldOfView;
    int width;
    int height;
    Vector3 world;
    // x and y in pixels from the lower left, z the depth along the view.
    Vector3 screen;
};

TEST_F(CameraTest, WorldAndScreenPointsMapBothWaysAndRaysPassThroughThePixel) {
    // The point in the pitched case is 2 down and 3.464 ahead, which is 30 degrees below level and
    // 4 away, so it lands in the middle at depth 4. Behind the camera the division by a negative
    // depth flips the side: x = 5 at depth -5 gives -0.5 of the half width, pixel 50 instead of
    // 150.
    const ProjectionCase cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, 90, 200, 100, {0, 0, 5}, {100, 50, 5}},
        {"right edge, wide screen", {0, 0, 0}, {0, 0, 0}, 90, 200, 100, {10, 0, 5}, {200, 50, 5}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, 90, 200, 100, {0, 5, 5}, {100, 100, 5}},
        {"lower left", {0, 0, 0}, {0, 0, 0}, 90, 200, 100, {-5, -2.5f, 5}, {50, 25, 5}},
        {"moved and turned right",
         {10, 2, 0},
         {0, 90, 0},
         60,
         1920,
         1080,
         {20, 2, 0},
         {960, 540, 10}},
        {"pitched down",
         {0, 0, 0},
         {30, 0, 0},
         60,
         1920,
         1080,
         {0, -2, 3.46410162f},
         {960, 540, 4}},
        {"behind, mirrored", {0, 0, 0}, {0, 0, 0}, 90, 200, 100, {5, 0, -5}, {50, 50, -5}},
    };
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.nearClipPlane = 0.5f;
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The aspect ratio comes from the screen, so the size has to be set before anything is
        // mapped.
        Screen::SetResolution(c.width, c.height);
        camera.transform().SetPositionAndRotation(c.position, Quaternion::Euler(c.euler));
        camera.fieldOfView = c.fieldOfView;

        EXPECT_FLOAT_EQ(camera.aspect(), static_cast<float>(c.width) / c.height);
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(c.world), c.screen, 1e-3f));
        EXPECT_TRUE(Near(camera.ScreenToWorldPoint(c.screen), c.world, 1e-4f));
        EXPECT_TRUE(Near(
            camera.ViewportToWorldPoint({c.screen.x / c.width, c.screen.y / c.height, c.screen.z}),
            c.world, 1e-4f));
        // Rays run forwards only, so none can reach a point behind the camera.
        if (c.screen.z <= 0) continue;
        const Ray ray = camera.ScreenPointToRay(c.screen);
        const Vector3 forward = camera.transform().forward();
        // Rays start on the near plane and not at the camera. Measuring along forward gives 0.5
        // for pixels off the centre too.
        EXPECT_NEAR(Vector3::Dot(ray.origin - c.position, forward), camera.nearClipPlane, 1e-5f);
        EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
        // The distance along the ray to the spot nearest the point. That spot equals the point
        // only if the ray really passes through it.
        const float along = Vector3::Dot(c.world - ray.origin, ray.direction);
        EXPECT_GT(along, 0);
        EXPECT_TRUE(Near(ray.GetPoint(along), c.world, 1e-4f));
    }
}

TEST_F(CameraTest, ADegenerateLensStillGivesRaysAndFinitePoints) {
    Screen::SetResolution(200, 100);
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.transform().SetPosition({1, 2, 3});
    // With the near plane at 0 the ray starts at the camera itself, so its direction cannot be
    // taken from the offset between the two.
    camera.nearClipPlane = 0;
    const Ray ray = camera.ScreenPointToRay({100, 50, 0});
    EXPECT_TRUE(Near(ray.origin, {1, 2, 3}));
    EXPECT_TRUE(Near(ray.direction, Vector3::forward));

    auto finite = [](Vector3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    // The tangent of half the angle is zero for 0, negative for -10, without bound at 180 and not
    // a number for the last.
    for (const float fieldOfView : {0.0f, -10.0f, 180.0f, 400.0f, std::nanf("")}) {
        SCOPED_TRACE(fieldOfView);
        camera.fieldOfView = fieldOfView;
        // A point straight ahead belongs in the middle whatever the lens, at depth 8 - 3 = 5.
        EXPECT_TRUE(Near(camera.WorldToScreenPoint({1, 2, 8}), {100, 50, 5}));
        EXPECT_TRUE(finite(camera.WorldToScreenPoint({2, 2, 8})));
        // The depth is zero here, and projecting divides by the depth.
        EXPECT_TRUE(finite(camera.WorldToScreenPoint({2, 2, 3}))) << "in the camera's own plane";
        EXPECT_TRUE(finite(camera.ScreenPointToRay({0, 0, 0}).direction));
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    auto make = [](const std::string& name, bool tagged) -> Camera& {
        GameObject& go = GameObject::Create(name);
        if (tagged) go.tag = "MainCamera";
        return go.AddComponent<Camera>();
    };
    auto mainName = [] {
        const Camera* main = Camera::main();
        return main != nullptr ? main->gameObject().name : std::string("none");
    };
    // The template's root carries both the tag and a camera, so it would be found if templates
    // counted.
    Prefabs::Register("Camera rig", [](GameObject& root) {
        root.tag = "MainCamera";
        root.AddComponent<Camera>();
    });
    ASSERT_NE(Prefabs::Find("Camera rig"), nullptr);
    EXPECT_EQ(mainName(), "none") << "a template never runs";

    make("Untagged", false);
    EXPECT_EQ(mainName(), "none");
    Camera& first = make("First", true);
    Camera& second = make("Second", true);
    EXPECT_EQ(mainName(), "First");

    first.SetEnabled(false);
    EXPECT_EQ(mainName(), "Second");
    // Enabling puts a camera at the end of the order, so First does not get its old place back.
    first.SetEnabled(true);
    EXPECT_EQ(mainName(), "Second") << "enabled again, it comes after";

    second.gameObject().tag = "Untagged";
    EXPECT_EQ(mainName(), "First") << "the tag is read when asked";
    first.gameObject().SetActive(false);
    EXPECT_EQ(mainName(), "none");
    first.gameObject().SetActive(true);
    EXPECT_EQ(mainName(), "First");

    Destroy(&first.gameObject());
    EXPECT_EQ(mainName(), "First") << "a deferred destroy waits for the end of the frame";
    RunFrames(1);
    // Tagged again so that there is a camera to find, which shows First has left the list and
    // Second is still on it.
    second.gameObject().tag = "MainCamera";
    EXPECT_EQ(mainName(), "Second");
    // Only the component goes. The object keeps its tag, which must not be enough to make it main.
    DestroyImmediate(&second);
    EXPECT_EQ(mainName(), "none");
}

TEST_F(CameraTest, ACameraGoingAwayIsOffTheListWhateverEndsIt) {
    // Each way ends the camera tagged "MainCamera"; the object's destroy
    // callback asks for the main camera. The sanitizers see any camera kept
    // past its end.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> end;
    };
    const Case cases[] = {
        {"deferred destroy",
         [this](GameObject& go) {
             Destroy(&go);
             RunFrames(1);
         }},
        {"immediate destroy", [](GameObject& go) { DestroyImmediate(&go); }},
        {"the camera component alone",
         [](GameObject& go) { DestroyImmediate(go.GetComponent<Camera>()); }},
        {"destroyed from its own enable callback",
         [](GameObject& go) {
             // Switched off first, so that activating it again calls the enable callback just set.
             go.SetActive(false);
             go.GetComponent<Hook>()->onEnable = [](Hook& h) { DestroyImmediate(&h.gameObject()); };
             go.SetActive(true);
         }},
        {"scene unloaded",
         [this](GameObject&) {
             SceneManager::Register("Empty", [](Scene&) {});
             SceneManager::LoadScene("Empty");
             RunFrames(1);
         }},
    };
    // Outside the loop: objects left by one case end in a later one.
    bool asked = false;
    // Only compared with null and not followed, since the camera it names may be gone by then.
    const Camera* seen = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = GameObject::Create("Doomed");
        go.tag = "MainCamera";
        go.AddComponent<Camera>();
        go.AddComponent<Hook>().onDestroy = [&](Hook&) {
            asked = true;
            seen = Camera::main();
        };
        ASSERT_NE(Camera::main(), nullptr);
        // Cleared right before the case ends its camera, so a callback from an object left by an
        // earlier case does not count.
        asked = false;
        c.end(go);
        // Destroying the camera component alone leaves the object and its hook alive, so the
        // callback need not have run by now.
        if (asked) {
            EXPECT_EQ(seen, nullptr) << "a camera being destroyed is no longer main";
        }
        EXPECT_EQ(Camera::main(), nullptr);
        // Lets any destroy still waiting for the end of a frame take place before the next case.
        RunFrames(1);
    }
    // Nothing destroys this camera, so it is up to the reset to take it off the list.
    GameObject::Create("Kept").AddComponent<Camera>().gameObject().tag = "MainCamera";
    Runtime::ResetAll();
    Application::SetPlaying(true);
    EXPECT_EQ(Camera::main(), nullptr) << "a reset drops the scene's cameras without callbacks";
}

}  // namespace
}  // namespace engine
