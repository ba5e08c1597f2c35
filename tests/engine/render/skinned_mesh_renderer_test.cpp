/*
 * Checks that instantiating a character redirects references inside its hierarchy to the copy and
 * leaves references to anything else alone. One test builds a rig with a skinned mesh, an avatar
 * and two detail levels, instantiates the root, then compares pointers in the copy with the
 * original objects. Assets and a transform outside the character stand for what must stay shared.
 */
#include "engine/render/skinned_mesh_renderer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/render/avatar.hpp"
#include "engine/render/lod_group.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

class SkinnedMeshRendererTest : public testing_support::EngineTest {};

TEST_F(SkinnedMeshRendererTest, ACopiedCharacterSkinsAndLevelsItsOwnRig) {
    Mesh* mesh = Assets::Add(std::make_unique<Mesh>("Body"));
    Material* material = Assets::Add(std::make_unique<Material>("Cloth"));
    Avatar* avatar = Assets::Add(std::make_unique<Avatar>("Humanoid"));
    Transform& outside = GameObject::Create("Prop").transform();

    GameObject& character = GameObject::Create("Character");
    character.AddComponent<Animator>().avatar = avatar;
    Transform& hips = GameObject::Create("Hips", &character).transform();
    Transform& spine = GameObject::Create("Spine", &hips.gameObject()).transform();
    auto& body = GameObject::Create("Body", &character).AddComponent<SkinnedMeshRenderer>();
    body.sharedMesh = mesh;
    body.sharedMaterials = {material};
    // The four entries cover the cases a copy must tell apart: transforms inside the character, an
    // empty slot and a transform outside it. Order and length matter, since a mesh refers to bones
    // by index; dropping the null would shift the later ones.
    body.bones = {&hips, nullptr, &spine, &outside};
    body.rootBone = &hips;
    auto& lods = character.AddComponent<LODGroup>();
    // The second level has no renderers, so the copy must also keep an empty level.
    lods.SetLODs(std::vector<LOD>{{.screenRelativeTransitionHeight = 0.5f, .renderers = {&body}},
                                  {.screenRelativeTransitionHeight = 0.1f, .renderers = {}}});

    GameObject& copy = Instantiate(character);
    const auto& copiedBody = *copy.GetComponentInChildren<SkinnedMeshRenderer>();
    Transform* copiedHips = copy.transform().Find("Hips");
    ASSERT_NE(copiedHips, nullptr);
    EXPECT_EQ(copiedBody.rootBone.Get(), copiedHips);
    ASSERT_EQ(copiedBody.bones.size(), 4u);
    EXPECT_EQ(copiedBody.bones[0].Get(), copiedHips);
    EXPECT_FALSE(copiedBody.bones[1]);
    EXPECT_EQ(copiedBody.bones[2].Get(), copiedHips->Find("Spine"));
    EXPECT_EQ(copiedBody.bones[3].Get(), &outside);
    EXPECT_EQ(copiedBody.sharedMesh.Get(), mesh);
    ASSERT_EQ(copiedBody.sharedMaterials.size(), 1u);
    EXPECT_EQ(copiedBody.sharedMaterials[0].Get(), material);
    EXPECT_EQ(copy.GetComponent<Animator>()->avatar.Get(), avatar);

    const std::vector<LOD> copiedLods = copy.GetComponent<LODGroup>()->GetLODs();
    ASSERT_EQ(copiedLods.size(), 2u);
    EXPECT_EQ(copiedLods[0].screenRelativeTransitionHeight, 0.5f);
    ASSERT_EQ(copiedLods[0].renderers.size(), 1u);
    // The level must point at the copy's own renderer, otherwise it would switch the original
    // character's body.
    EXPECT_EQ(copiedLods[0].renderers[0].Get(), &copiedBody);
    EXPECT_TRUE(copiedLods[1].renderers.empty());
}

}  // namespace
}  // namespace engine
