// The 3D pass as it reaches the screen: placement through the main camera,
// culling, materials, light, transparency and sub-meshes, read back as pixels.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/camera/camera.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/texture_2d.hpp"
#include "window_fixture.hpp"

namespace window_testing {
namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Vector3;

// The test colours differ by far in at least one channel, so a pixel check cannot take the sky for
// a surface.
constexpr Color kSky{0.2f, 0.6f, 1.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Gives each test a plain sky and a main camera, and leaves it to place objects, call Show() and
// read pixels. Tests that change the camera for one case must set it again for the next.
class ScenePassTest : public WindowTest {
protected:
    ScenePassTest() {
        engine::RenderSettings::skybox = Material("Sky", kSky);
        // A white ambient light shows every surface in its material's own colour.
        engine::RenderSettings::ambientLight = Color::white;
        GameObject& eye = GameObject::Create("Main Camera");
        // The pass picks its camera by this tag; the culling test below removes it and expects the
        // cube to vanish.
        eye.tag = "MainCamera";
        camera = &eye.AddComponent<engine::Camera>();
    }

    // Hands the material to the asset store, which owns it from then on. The returned pointer is
    // therefore good only until Assets::Reset().
    engine::Material* Material(std::string name, Color color, bool transparent = false) {
        return engine::Assets::Add(
            std::make_unique<engine::Material>(std::move(name), color, transparent));
    }

    // Replaces the whole material list by one entry, so the cube's first sub-mesh has a material
    // and no default material stays behind.
    GameObject& Cube(Vector3 position, engine::Material* material) {
        GameObject& cube = engine::Primitives::Create(engine::PrimitiveType::Cube);
        cube.transform().SetPosition(position);
        cube.GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
        return cube;
    }

    Color32 Centre() const { return Pixel(kWidth / 2, kHeight / 2); }
    // Where the camera maps a world point, as a pixel.
    Color32 PixelOf(Vector3 world) const {
        // The fractions are cut off to reach a whole pixel, so probe points should lie well inside
        // a shape, not on its edge.
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // Points at a component of the "Main Camera" object, which holds it; the fixture does not
    // delete it.
    engine::Camera* camera = nullptr;
};

TEST_F(ScenePassTest, RedCubeInFrontOfTheCameraFillsTheCentreAndTheSkyTheCorners) {
    Cube({0, 0, 3}, Material("Red", kRed));
    Show();
    EXPECT_TRUE(Near(Centre(), Bytes(kRed)));
    // The last column and row are kWidth - 1 and kHeight - 1. Only the first pair is spelt out,
    // and the braces after it take its type.
    for (const auto& [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_TRUE(Near(Pixel(x, y), Bytes(kSky)));
    }
}

// Places the cube in the camera's own axes and asks the camera for the matching pixel, so the
// drawn picture and WorldToScreenPoint have to agree for moved and turned cameras as well.
TEST_F(ScenePassTest, ObjectsAppearWhereTheCameraMapsThem) {
    struct Case {
        const char* name;
        Vector3 cameraPosition;
        Vector3 cameraEuler;
        // Where the cube is, in the camera's own axes.
        Vector3 seenAt;
    };
    const Case cases[] = {
        {"to the right", {0, 0, 0}, {0, 0, 0}, {1.5f, 0, 6}},
        {"up", {0, 0, 0}, {0, 0, 0}, {0, 1.2f, 6}},
        {"low on the left", {0, 0, 0}, {0, 0, 0}, {-2, -1.5f, 6}},
        {"turned to +x, on its right", {0, 0, 0}, {0, 90, 0}, {1.5f, 0, 6}},
        {"looking down from above, upper left", {3, 10, -2}, {60, 0, 0}, {-1.5f, 1, 6}},
    };
    engine::Material* red = Material("Red", kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->transform().SetPosition(c.cameraPosition);
        camera->transform().SetEulerAngles(c.cameraEuler);
        // Turns the offset into a world position. With the camera at the origin and turned 90
        // degrees to +x, (1.5, 0, 6) becomes (6, 0, -1.5), still ahead and to the right.
        const Vector3 at = camera->transform().TransformPoint(c.seenAt);
        // Its mirror image through the view's centre, which it must not cover.
        const Vector3 mirror =
            camera->transform().TransformPoint({-c.seenAt.x, -c.seenAt.y, c.seenAt.z});
        GameObject& cube = Cube(at, red);
        Show();
        // Both probes are needed: red at the cube's pixel shows it is drawn, and sky at the
        // mirrored pixel rules out a flipped axis or a cube that fills the view.
        EXPECT_TRUE(Near(PixelOf(at), Bytes(kRed)));
        EXPECT_TRUE(Near(PixelOf(mirror), Bytes(kSky)));
        // Removes the cube before the next case, where it could otherwise cover a probe that
        // expects sky.
        engine::DestroyImmediate(&cube);
    }
}

TEST_F(ScenePassTest, OnlyEnabledRenderersOnActiveObjectsOfSeenLayersAreDrawn) {
    struct Case {
        const char* name;
        // Applied to a fresh cube and the shared camera after the defaults are set, so each case
        // differs from "as made" by this change alone.
        std::function<void(GameObject& cube, engine::Camera& camera)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"as made", [](GameObject&, engine::Camera&) {}, true},
        {"renderer disabled",
         [](GameObject& cube, engine::Camera&) {
             cube.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
         },
         false},
        {"object inactive", [](GameObject& cube, engine::Camera&) { cube.SetActive(false); },
         false},
        {"parent inactive",
         [](GameObject& cube, engine::Camera&) {
             // The cube itself stays switched on; only its parent is off, so the pass has to look
             // at the state of the whole chain.
             GameObject& parent = GameObject::Create("Parent");
             cube.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         },
         false},
        {"layer outside the culling mask",
         [](GameObject& cube, engine::Camera& eye) {
             cube.layer = 5;
             // Sees all layers but 5, while the later case sees only 5. Together they show that
             // the mask is compared with the object's layer and not merely tested for being full.
             eye.cullingMask = ~engine::LayerMask::Of(5);
         },
         false},
        {"layer inside the culling mask",
         [](GameObject& cube, engine::Camera& eye) {
             cube.layer = 5;
             eye.cullingMask = engine::LayerMask::Of(5);
         },
         true},
        {"no mesh",
         [](GameObject& cube, engine::Camera&) {
             cube.GetComponent<engine::MeshFilter>()->sharedMesh = nullptr;
         },
         false},
        {"no material",
         [](GameObject& cube, engine::Camera&) {
             cube.GetComponent<engine::MeshRenderer>()->sharedMaterials.clear();
         },
         false},
        {"camera not tagged as the main one",
         [](GameObject&, engine::Camera& eye) { eye.gameObject().tag = "Untagged"; }, false},
    };
    engine::Material* red = Material("Red", kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The camera outlives the cases, and earlier ones changed its mask or tag, so both are set
        // back before each change.
        camera->gameObject().tag = "MainCamera";
        camera->cullingMask = engine::LayerMask::Everything();
        GameObject& cube = Cube({0, 0, 3}, red);
        c.change(cube, *camera);
        Show();
        // An undrawn cube must leave the sky, not an empty frame. That also holds for the case in
        // which no main camera is left.
        EXPECT_TRUE(Near(Centre(), Bytes(c.drawn ? kRed : kSky)));
        // Destroys from the root because one case puts the cube under "Parent"; for the others the
        // root is the cube itself.
        engine::DestroyImmediate(&cube.transform().root().gameObject());
    }
}

TEST_F(ScenePassTest, AssetsDroppedByAReloadAreNotDrawnAndTheirSuccessorsAre) {
    // Kept alive across the reset, so its renderer still refers to a material that the store has
    // dropped by the time of the second Show().
    GameObject& first = Cube({0, 0, 3}, Material("Red", kRed));
    Show();
    ASSERT_TRUE(Near(Centre(), Bytes(kRed)));
    // A content reload drops every asset: the renderer's copies of them must go too.
    engine::Assets::Reset();
    // The sky's material went with the other assets, so it has to be made anew before the next
    // frame.
    engine::RenderSettings::skybox = Material("Sky", kSky);
    Show();
    EXPECT_TRUE(Near(Centre(), Bytes(kSky)));
    engine::DestroyImmediate(&first);
    Cube({0, 0, 3}, Material("Blue", kBlue));
    Show();
    // Blue shows that the new material is used; a stale copy of the first one would leave the
    // centre red.
    EXPECT_TRUE(Near(Centre(), Bytes(kBlue)));
}

TEST_F(ScenePassTest, TheDirectionalLightBrightensTheFacesTurnedToIt) {
    // A weak ambient light leaves unlit faces at 0.2 of their colour, so there is room for the sun
    // to add to it.
    engine::RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
    struct Case {
        const char* name;
        std::optional<Vector3> lightEuler;
        float intensity;
        // Ambient plus intensity times the cosine of the angle to the face, with negative cosines
        // counting as zero. At 60 degrees that is 0.2 + 0.8 * 0.5 = 0.6; from behind only the 0.2
        // remains.
        float expectedRed;
    };
    const Case cases[] = {
        // The cube's face towards the camera faces -z; a light shining along +z lights it fully.
        {"shining onto the face", Vector3(0, 0, 0), 0.8f, 1.0f},
        {"at half strength", Vector3(0, 0, 0), 0.3f, 0.5f},
        {"shining from behind", Vector3(0, 180, 0), 1.0f, 0.2f},
        {"grazing at 60 degrees", Vector3(0, 60, 0), 0.8f, 0.2f + 0.8f * 0.5f},
        {"no light", std::nullopt, 1.0f, 0.2f},
    };
    engine::Material* red = Material("Red", kRed);
    Cube({0, 0, 3}, red);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* sun = nullptr;
        // An empty optional makes no light at all, which must look the same as a light that shines
        // from behind.
        if (c.lightEuler) {
            sun = &GameObject::Create("Sun");
            sun->transform().SetEulerAngles(*c.lightEuler);
            sun->AddComponent<engine::Light>().intensity = c.intensity;
        }
        Show();
        EXPECT_TRUE(Near(Centre(), Bytes(Color(c.expectedRed, 0, 0))));
        // A sun left over from one case would light the next one too, including the case that
        // wants none.
        if (sun != nullptr) engine::DestroyImmediate(sun);
    }
}

TEST_F(ScenePassTest, TransparentMaterialsBlendOverWhatLiesBehindThem) {
    // Made first, so only the pass's order puts it over the opaque cube behind it.
    GameObject& glass = Cube({0, 0, 2}, Material("Glass", Color(1, 0, 0, 0.5f), true));
    GameObject& wall = Cube({0, 0, 5}, Material("Wall", kBlue));
    // Stretched so that blue lies behind the glass and not sky, which would change the blended
    // colour.
    wall.transform().SetLocalScale({10, 10, 1});
    Show();
    // Half of the red glass over half of the blue wall gives (0.5, 0, 0.5). The last argument
    // widens the tolerance for this blended value.
    EXPECT_TRUE(Near(Centre(), Bytes(Color(0.5f, 0, 0.5f)), 8));
    // An opaque material ignores its alpha.
    glass.GetComponent<engine::MeshRenderer>()->sharedMaterials = {
        // Same colour and alpha as the glass, but without the transparent flag, so the flag alone
        // must decide whether blending happens.
        Material("Paint", Color(1, 0, 0, 0.5f))};
    Show();
    EXPECT_TRUE(Near(Centre(), Bytes(kRed)));
}

TEST_F(ScenePassTest, TheMaterialsTextureTintsItsColour) {
    auto* picture = engine::Assets::Add(
        std::make_unique<engine::Texture2D>("Green", 2, 2, Color32(0, 255, 0, 255)));
    // White leaves the texture's own colours unchanged, since the two are multiplied.
    engine::Material* material = Material("Textured", Color(1, 1, 1));
    material->mainTexture = picture;
    Cube({0, 0, 3}, material);
    Show();
    EXPECT_TRUE(Near(Centre(), Color32(0, 255, 0, 255)));
    // Changed pixels reach the screen once the texture says so.
    picture->pixels.assign(4, Color32(255, 255, 0, 255));
    picture->MarkChanged();
    Show();
    EXPECT_TRUE(Near(Centre(), Color32(255, 255, 0, 255)));
}

TEST_F(ScenePassTest, EachSubMeshIsDrawnWithTheMaterialOfItsIndex) {
    // Two squares side by side facing the camera, one sub-mesh each.
    auto mesh = std::make_unique<engine::Mesh>("Halves");
    // Each square has its own four corners, so the two at x = 0 appear twice and the sub-meshes
    // share no vertex.
    mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {0, 1, 0}, {0, -1, 0},
                      {0, -1, 0},  {0, 1, 0},  {1, 1, 0}, {1, -1, 0}};
    mesh->normals.assign(8, Vector3(0, 0, -1));
    // Corners run clockwise as the camera sees them: lower left, upper left, upper right. Turning
    // them round would show the back of the squares, which the plane test below expects to be
    // hidden.
    mesh->triangles = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    // Starts and counts refer to entries of `triangles`, not to vertices or triangles: six entries
    // make two triangles, and the second range begins at entry 6 with vertices 4 to 7.
    mesh->subMeshes = {{.indexStart = 0, .indexCount = 6}, {.indexStart = 6, .indexCount = 6}};
    engine::Mesh* halves = engine::Assets::Add(std::move(mesh));
    GameObject& object = Cube({0, 0, 2}, Material("Red", kRed));
    object.GetComponent<engine::MeshFilter>()->sharedMesh = halves;
    // A reference to the renderer's own list, so the later pop_back() changes what is drawn; a
    // copy would leave both halves visible.
    auto& materials = object.GetComponent<engine::MeshRenderer>()->sharedMaterials;
    materials = {Material("Left", kRed), Material("Right", kBlue)};
    Show();
    // The probes are the middles of the squares, which span x -1 to 0 and 0 to 1.
    EXPECT_TRUE(Near(PixelOf({-0.5f, 0, 2}), Bytes(kRed)));
    EXPECT_TRUE(Near(PixelOf({0.5f, 0, 2}), Bytes(kBlue)));
    // A sub-mesh without a material of its own is not drawn.
    materials.pop_back();
    Show();
    EXPECT_TRUE(Near(PixelOf({-0.5f, 0, 2}), Bytes(kRed)));
    EXPECT_TRUE(Near(PixelOf({0.5f, 0, 2}), Bytes(kSky)));
}

TEST_F(ScenePassTest, EveryPrimitiveShowsItsOutsideToTheCamera) {
    engine::Material* red = Material("Red", kRed);
    for (const auto type : {engine::PrimitiveType::Sphere, engine::PrimitiveType::Capsule,
                            engine::PrimitiveType::Cylinder, engine::PrimitiveType::Cube}) {
        SCOPED_TRACE(std::string(engine::ToString(type)));
        GameObject& shape = Cube({0, 0, 4}, red);
        // Reuses the cube helper for its position and material and swaps only the mesh, so one
        // loop covers all four shapes.
        shape.GetComponent<engine::MeshFilter>()->sharedMesh = &engine::Primitives::GetMesh(type);
        Show();
        EXPECT_TRUE(Near(Centre(), Bytes(kRed)));
        engine::DestroyImmediate(&shape);
    }
    // The plane faces up: seen from above it shows, from below it does not.
    GameObject& plane = Cube({0, -2, 4}, red);
    plane.GetComponent<engine::MeshFilter>()->sharedMesh =
        &engine::Primitives::GetMesh(engine::PrimitiveType::Plane);
    // A positive pitch looks down. The plane lies 2 below and 4 ahead, about 27 degrees down, so
    // 30 degrees brings it near the middle of the view.
    camera->transform().SetEulerAngles({30, 0, 0});
    Show();
    EXPECT_TRUE(Near(PixelOf({0, -2, 4}), Bytes(kRed)));
    // Mirrors the set-up: the plane is now above and the camera looks up at its underside, so sky
    // at its centre means the back face was culled.
    plane.transform().SetPosition({0, 2, 4});
    camera->transform().SetEulerAngles({-30, 0, 0});
    Show();
    EXPECT_TRUE(Near(PixelOf({0, 2, 4}), Bytes(kSky)));
}

}  // namespace
}  // namespace window_testing
