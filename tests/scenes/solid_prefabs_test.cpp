// The test scenes' solids: the visual covers the collider exactly, and one
// colour is one material however many solids wear it.

#include "scenes/prefabs/solid_prefabs.hpp"

#include <gtest/gtest.h>

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::Vector3;
namespace Solid = Gorlanveil::SolidPrefabs;

class SolidPrefabsTest : public testing_support::EngineTest {};

// Compares each component on its own with a small tolerance, since rotated and scaled transforms
// do not come out exact.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(SolidPrefabsTest, ABoxsCubeVisualCoversItsColliderAtItsPose) {
    // A tilted box shows that the visual follows the rotation too; with an upright one the forward
    // check would prove little.
    const auto rotation = engine::Quaternion::Euler(-20, 0, 0);
    engine::GameObject& box =
        Solid::Box("Ramp", {-10, 1.8f, 5.7f}, {4, 0.5f, 12}, Solid::kSlope, nullptr, rotation);
    const auto* collider = box.GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    // The size sits in the collider itself, while the cube visual reaches the same extent through
    // its scale. Changing one without the other would let the two drift apart.
    ExpectNear(collider->size(), {4, 0.5f, 12});
    ExpectNear(collider->center(), Vector3::zero);
    ASSERT_EQ(box.transform().childCount(), 1);
    const engine::GameObject& visual = box.transform().GetChild(0).gameObject();
    EXPECT_EQ(visual.GetComponent<engine::MeshFilter>()->sharedMesh.Get(),
              &engine::Primitives::GetMesh(engine::PrimitiveType::Cube));
    EXPECT_EQ(visual.GetComponent<engine::BoxCollider>(), nullptr) << "only the root collides";
    ExpectNear(visual.transform().position(), box.transform().position());
    ExpectNear(visual.transform().lossyScale(), {4, 0.5f, 12});
    ExpectNear(visual.transform().forward(), box.transform().forward());
}

TEST_F(SolidPrefabsTest, SolidsOfOneColourShareOneOpaqueMaterialOfThatColour) {
    // A and B share a colour but differ in size, so the material must depend on the colour alone.
    engine::GameObject& a = Solid::Box("A", Vector3::zero, {1, 1, 1}, Solid::kWall);
    engine::GameObject& b = Solid::Box("B", Vector3::zero, {2, 1, 1}, Solid::kWall);
    engine::GameObject& c = Solid::Box("C", Vector3::zero, {1, 1, 1}, Solid::kGround);
    // Returns the material's address, so the comparisons below test for the same object and not
    // just for equal colours.
    const auto material = [](const engine::GameObject& box) {
        return box.GetComponentInChildren<engine::MeshRenderer>()->sharedMaterials.at(0).Get();
    };
    EXPECT_EQ(material(a), material(b));
    EXPECT_NE(material(a), material(c));
    EXPECT_EQ(material(a), &Solid::PlainMaterial(Solid::kWall));
    EXPECT_FALSE(material(c)->transparent);
    EXPECT_FLOAT_EQ(material(c)->color.g, Solid::kGround.g);
}

TEST_F(SolidPrefabsTest, ACylinderVisualStandsAsTallAndWideAsAsked) {
    engine::GameObject& post = engine::GameObject::Create("Post");
    // The height of 1.8 needs a y scale of 1.8 / 2 = 0.9, while the width of 0.6 is used as it is.
    // Centred at y = 0.9, the cylinder stands with its foot at 0.
    engine::GameObject& visual =
        Solid::AddCylinderVisual(post, 0.6f, 1.8f, {0, 0.9f, 0}, Solid::kPad);
    // The cylinder mesh is 1 across and 2 high.
    ExpectNear(visual.transform().localScale(), {0.6f, 0.9f, 0.6f});
    ExpectNear(visual.transform().localPosition(), {0, 0.9f, 0});
}

}  // namespace
