/*
 * Builds small scenes and checks what SceneDrawList makes of them: which objects are listed, how
 * they are grouped into batches, and the sky, light and matrices that go with them. Each test
 * places shapes, calls Build with the camera and reads the result, where a batch points into the
 * shared instances array by first index and count. The same list is built repeatedly within some
 * tests, so a Build must leave nothing over from the one before. Scene changes show only after the
 * next Build.
 */
#include "engine/render/scene_draw_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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
#include "support/engine_test.hpp"

namespace engine {
namespace {

class SceneDrawListTest : public testing_support::EngineTest {
protected:
    SceneDrawListTest() {
        // The camera stays at the origin unless a test moves it, and the shapes are placed along
        // +z in front of it.
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        camera = &eye.AddComponent<Camera>();
    }

    Material* MakeMaterial(std::string name, bool transparent = false) {
        // Assets owns the material and the caller gets a plain pointer, valid until Assets::Reset.
        return Assets::Add(std::make_unique<Material>(std::move(name), Color::white, transparent));
    }

    GameObject& Shape(PrimitiveType type, Vector3 position, Material* material) {
        GameObject& object = Primitives::Create(type);
        object.transform().SetPosition(position);
        // Replaces the default material that Create gave the object, so a test decides which
        // objects can share a batch.
        object.GetComponent<MeshRenderer>()->sharedMaterials = {material};
        return object;
    }

    // What each batch draws, as "<mesh>/<material>x<instances>".
    std::vector<std::string> Batches() const {
        std::vector<std::string> out;
        for (const DrawBatch& b : list.batches())
            out.push_back(b.mesh->name + "/" + b.material->name + "x" +
                          std::to_string(b.instanceCount));
        return out;
    }

    Camera* camera = nullptr;
    SceneDrawList list;
};

TEST_F(SceneDrawListTest, OpaqueObjectsOfOneMeshAndMaterialShareOneBatch) {
    Material* stone = MakeMaterial("Stone");
    Material* wood = MakeMaterial("Wood");
    for (int i = 0; i < 3; ++i) Shape(PrimitiveType::Cube, {float(i), 0, 5}, stone);
    Shape(PrimitiveType::Sphere, {0, 1, 5}, stone);
    Shape(PrimitiveType::Cube, {0, 2, 5}, wood);
    // Created after the sphere and the wooden cube, yet it must join the first three stone cubes,
    // so grouping cannot rely on neighbours in creation order.
    Shape(PrimitiveType::Cube, {4, 0, 5}, stone);
    list.Build(camera);
    std::vector<std::string> batches = Batches();
    // The order of opaque batches is not part of what is tested, so both sides are compared
    // sorted.
    std::sort(batches.begin(), batches.end());
    EXPECT_EQ(batches, (std::vector<std::string>{"Cube/Stonex4", "Cube/Woodx1", "Sphere/Stonex1"}));
    // One placement per object: 4 + 1 + 1.
    ASSERT_EQ(list.instances().size(), 6u);
    // Each batch's placements are its own objects'.
    for (const DrawBatch& b : list.batches())
        for (int i = 0; i < b.instanceCount; ++i) {
            const Vector3 at =
                list.instances()[static_cast<std::size_t>(b.firstInstance + i)].GetPosition();
            // Comparing two truth values checks both directions: the sphere's batch holds the
            // sphere's position, and no other batch does. The next line does the same for the
            // wooden cube.
            EXPECT_EQ(b.mesh->name == "Sphere", at == Vector3(0, 1, 5));
            EXPECT_EQ(b.material == wood, at == Vector3(0, 2, 5));
        }
}

TEST_F(SceneDrawListTest, TransparentObjectsFollowTheOpaqueOnesFarthestFirst) {
    Material* glass = MakeMaterial("Glass", true);
    Material* smoke = MakeMaterial("Smoke", true);
    Material* stone = MakeMaterial("Stone");
    // Grouping by material would draw the near glass before the smoke behind it.
    Shape(PrimitiveType::Cube, {0, 0, 3}, glass);
    // Same mesh and material as the cube at 3, but the smoke at 6 has to be drawn between them, so
    // the two stay separate batches. With the stone cube that makes four.
    Shape(PrimitiveType::Cube, {0, 0, 9}, glass);
    Shape(PrimitiveType::Cube, {0, 0, 6}, smoke);
    // The farthest object of all, and still first in the list, because being opaque counts before
    // distance.
    Shape(PrimitiveType::Cube, {0, 0, 20}, stone);
    // From z = -1 the transparent cubes are 4, 10 and 7 away, in the order of creation, so neither
    // that order nor its reverse passes.
    camera->transform().SetPosition({0, 0, -1});
    list.Build(camera);
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_FALSE(list.batches()[0].transparent);
    std::vector<float> depths;
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(list.batches()[i].transparent);
        depths.push_back(list.instances()[static_cast<std::size_t>(list.batches()[i].firstInstance)]
                             .GetPosition()
                             .z);
    }
    EXPECT_EQ(depths, (std::vector<float>{9, 6, 3}));
}

TEST_F(SceneDrawListTest, OnlyWhatTheCameraIsMeantToSeeIsListed) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing and reach the scene
        // through their two arguments.
        void (*change)(GameObject& shape, Camera& camera);
        bool listed;
    };
    const Case cases[] = {
        {"as made", [](GameObject&, Camera&) {}, true},
        {"renderer disabled",
         [](GameObject& s, Camera&) { s.GetComponent<MeshRenderer>()->SetEnabled(false); }, false},
        {"inactive", [](GameObject& s, Camera&) { s.SetActive(false); }, false},
        {"inactive parent",
         [](GameObject& s, Camera&) {
             GameObject& parent = GameObject::Create("Parent");
             s.transform().SetParent(&parent.transform());
             // The shape itself stays active; it must be left out because of its parent.
             parent.SetActive(false);
         },
         false},
        {"layer masked out",
         [](GameObject& s, Camera& c) {
             s.layer = 8;
             // Removes just layer 8 from the mask. The next case keeps just layer 8, so the two
             // together show that the bit is read the right way round.
             c.cullingMask = LayerMask::Everything() & ~LayerMask::Of(8);
         },
         false},
        {"other layers masked out",
         [](GameObject& s, Camera& c) {
             s.layer = 8;
             c.cullingMask = LayerMask::Of(8);
         },
         true},
        {"mesh destroyed",
         [](GameObject& s, Camera&) {
             // Reset destroys the cube's mesh and its material together. A new material is put in,
             // so the missing mesh is the one reason left for not listing the shape.
             Assets::Reset();
             s.GetComponent<MeshRenderer>()->sharedMaterials = {
                 Assets::Add(std::make_unique<Material>("After"))};
         },
         false},
        {"material destroyed",
         [](GameObject& s, Camera&) {
             // The reverse of the case above: the mesh is made again and the material stays
             // destroyed.
             Assets::Reset();
             s.GetComponent<MeshFilter>()->sharedMesh = &Primitives::GetMesh(PrimitiveType::Cube);
         },
         false},
        {"no mesh filter",
         [](GameObject& s, Camera&) { DestroyImmediate(s.GetComponent<MeshFilter>()); }, false},
        {"an empty mesh",
         [](GameObject& s, Camera&) {
             // The mesh exists but has no triangles, so there is nothing to draw.
             s.GetComponent<MeshFilter>()->sharedMesh =
                 Assets::Add(std::make_unique<Mesh>("Empty"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer cases change the mask of the shared camera, so it is restored before each
        // case.
        camera->cullingMask = LayerMask::Everything();
        GameObject& shape = Shape(PrimitiveType::Cube, {0, 0, 5}, MakeMaterial("Stone"));
        c.change(shape, *camera);
        list.Build(camera);
        EXPECT_EQ(list.batches().size(), c.listed ? 1u : 0u);
        // Goes through the root because one case puts the shape under a parent, which would
        // otherwise remain in the scene.
        DestroyImmediate(&shape.transform().root().gameObject());
        // Gives the next case new assets, whatever this one destroyed or added.
        Assets::Reset();
    }
}

TEST_F(SceneDrawListTest, EachSubMeshIsListedWithTheMaterialOfItsIndex) {
    auto* mesh = Assets::Add(std::make_unique<Mesh>("Two parts"));
    mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    // Six indexes in all: the first sub-mesh takes 0 to 2 and the second 3 to 5. The third starts
    // at 6, the end of the array, and has no indexes.
    mesh->triangles = {0, 1, 2, 2, 1, 3};
    mesh->subMeshes = {{.indexStart = 0, .indexCount = 3},
                       {.indexStart = 3, .indexCount = 3},
                       {.indexStart = 6, .indexCount = 0}};
    GameObject& object = Shape(PrimitiveType::Cube, {0, 0, 5}, MakeMaterial("A"));
    // Swaps the cube's mesh for the one above; the renderer's single material is replaced below as
    // well.
    object.GetComponent<MeshFilter>()->sharedMesh = mesh;
    auto& materials = object.GetComponent<MeshRenderer>()->sharedMaterials;
    // The empty third sub-mesh, and a material beyond the sub-meshes, draw nothing.
    materials = {MakeMaterial("First"), MakeMaterial("Second"), MakeMaterial("Third"),
                 MakeMaterial("Extra")};
    list.Build(camera);
    std::vector<std::string> parts;
    for (const DrawBatch& b : list.batches())
        parts.push_back(b.material->name + "@" + std::to_string(b.subMesh));
    // Sorted because only the pairing of material and sub-mesh matters here, not the order of the
    // batches.
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(parts, (std::vector<std::string>{"First@0", "Second@1"}));
}

TEST_F(SceneDrawListTest, WithoutACameraOnlyTheSkyIsDrawn) {
    Shape(PrimitiveType::Cube, {0, 0, 5}, MakeMaterial("Stone"));
    RenderSettings::skybox = MakeMaterial("Sky");
    RenderSettings::skybox->color = Color(0.1f, 0.2f, 0.3f);
    // Building without a camera is allowed: the shape in the scene is not listed, but the sky
    // colour is still taken from the skybox material.
    list.Build(nullptr);
    EXPECT_FALSE(list.hasCamera());
    EXPECT_TRUE(list.batches().empty());
    EXPECT_TRUE(list.skyColor() == Color(0.1f, 0.2f, 0.3f));
    // A sky material that is gone leaves the default sky.
    Assets::Reset();
    // The skybox setting still refers to the material that Reset destroyed, so Build has to notice
    // that it is gone.
    list.Build(nullptr);
    EXPECT_TRUE(list.skyColor() == RenderSettings::kDefaultSkyColor);
}

TEST_F(SceneDrawListTest, TheFirstEnabledDirectionalLightLightsTheScene) {
    GameObject& first = GameObject::Create("First");
    Light& sun = first.AddComponent<Light>();
    sun.color = Color(1, 0.5f, 0.25f);
    sun.intensity = 2;
    // The light shines down, while lightDirection below is up: the list gives the direction
    // towards the light, not the one it shines in.
    first.transform().SetForward(Vector3::down);
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<Light>().color = Color::blue;
    second.transform().SetForward(Vector3::forward);

    list.Build(camera);
    EXPECT_TRUE(list.lightDirection() == Vector3::up);
    // Colour times intensity: (1, 0.5, 0.25) * 2 = (2, 1, 0.5). Alpha stays 1, and the values are
    // not cut off at 1.
    EXPECT_TRUE(list.lightColor() == Color(2, 1, 0.5f, 1));
    // Disabled or destroyed, a light is off the list at once.
    sun.SetEnabled(false);
    list.Build(camera);
    // The second light takes over. It shines forward, so the direction towards it is back.
    EXPECT_TRUE(list.lightDirection() == Vector3::back);
    sun.SetEnabled(true);
    DestroyImmediate(&second);
    DestroyImmediate(&first);
    // The pointer must be null and not still lead to a destroyed light. Without a light, Build
    // gives black.
    EXPECT_EQ(Light::directional(), nullptr);
    list.Build(camera);
    EXPECT_TRUE(list.lightColor() == Color::black);
}

TEST_F(SceneDrawListTest, TheViewLooksDownTheCamerasForwardWithYUp) {
    camera->transform().SetPosition({1, 2, 3});
    // A yaw of 90 degrees turns the camera from +z to +x, so an axis mixed up in the view matrix
    // shows.
    camera->transform().SetEulerAngles({0, 90, 0});
    list.Build(camera);
    const Matrix4x4& view = list.view();
    // Ahead of the camera (+x in the world) is -z in the view; its up stays up.
    EXPECT_TRUE(view.MultiplyPoint3x4({6, 2, 3}) == Vector3(0, 0, -5));
    // Two units above the camera stay two units up in the view, with no shift from the camera's
    // own position.
    EXPECT_TRUE(view.MultiplyPoint3x4({1, 4, 3}) == Vector3(0, 2, 0));
    // The camera's right (-z in the world) stays right.
    EXPECT_TRUE(view.MultiplyPoint3x4({1, 2, 2}) == Vector3(1, 0, 0));
    // The near plane maps to depth -1, the far one to 1.
    for (const auto& [distance, depth] :
         {std::pair{camera->nearClipPlane, -1.0f}, {camera->farClipPlane, 1.0f}}) {
        // Points ahead have negative z in the view, hence -distance. The projection leaves the
        // perspective divide to be done, so depth is z / w.
        const Vector4 clip = list.projection() * Vector4(0, 0, -distance, 1);
        EXPECT_NEAR(clip.z / clip.w, depth, 1e-3f);
    }
}

}  // namespace
}  // namespace engine
