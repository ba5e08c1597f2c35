/*
 * Dresses one rigged model, the character, in the look of another, the skin, and checks what is
 * taken over and what stays. MakeRig builds both sides with different poses, so a copied pose can
 * be told from one left alone. The renderer form of ChangeModel matches bones by name and swaps
 * mesh, materials and pose; the object form pairs the renderers of two models in order, deals with
 * surplus ones and adds the armature and avatar. The last test covers ClearLOD, which works on
 * detail levels and not on skins.
 */
#include "core/mesh_helper.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/assets/assets.hpp"
#include "engine/math/math_expect.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/avatar.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::Animator;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::SkinnedMeshRenderer;
using engine::Transform;
using engine::Vector3;
using engine::testing::Near;
using Ondravex::Extras::MeshHelper;

template <class T>
T* Asset(const std::string& name) {
    // Some tests build rigs of the same names again in a loop, so an asset that is already there
    // is handed out again instead of being added twice. The engine's assets own it; the caller
    // only borrows the pointer.
    if (T* found = engine::Assets::Find<T>(name)) return found;
    return engine::Assets::Add(std::make_unique<T>(name));
}

// A rigged model: Root (animator) > Armature > bones (the first is the root
// bone, the rest hang under it), and the renderer objects Root > <Root>Part<i>,
// each skinned to every bone in order.
struct Rig {
    // Plain pointers that do not notice when their objects are destroyed; a test that has to watch
    // for that holds a Ref instead.
    GameObject* root = nullptr;
    Transform* armature = nullptr;
    std::vector<Transform*> bones;
    std::vector<SkinnedMeshRenderer*> parts;

    // Gives the first bone of that name, so a rig with two bones of one name has to be read
    // through the bones list by index.
    Transform& Bone(const std::string& name) const {
        for (Transform* bone : bones)
            if (bone->gameObject().name == name) return *bone;
        throw std::out_of_range("no bone " + name);
    }
};

Rig MakeRig(const std::string& name, const std::vector<std::string>& boneNames, int partCount,
            float poseSeed) {
    Rig rig;
    rig.root = &GameObject::Create(name);
    rig.root->AddComponent<Animator>().avatar = Asset<engine::Avatar>(name + "Avatar");
    rig.armature = &GameObject::Create(name + "Armature", rig.root).transform();
    // Only the position depends on the seed here; a test that needs another rotation or scale on
    // the armature sets it itself.
    rig.armature->SetLocalPosition({poseSeed, 0.0f, 0.0f});
    for (std::size_t i = 0; i < boneNames.size(); ++i) {
        // The first bone hangs under the armature, which makes the armature the parent of the root
        // bone. ChangeModel finds the armature through that link.
        GameObject* parent = i == 0 ? &rig.armature->gameObject() : &rig.bones[0]->gameObject();
        Transform& bone = GameObject::Create(boneNames[i], parent).transform();
        // Each bone gets its own pose. With a poseSeed of 5 the second bone has seed 6: position
        // (6, 12, 0), 60 degrees about y and scale 1.6. Characters are built from 0 and skins from
        // 5, with at most three bones, so seeds 0 to 2 and 5 to 7 do not overlap and no character
        // bone starts in a skin bone's pose.
        const float seed = poseSeed + static_cast<float>(i);
        bone.SetLocalPosition({seed, seed * 2.0f, 0.0f});
        bone.SetLocalRotation(Quaternion::Euler(0.0f, seed * 10.0f, 0.0f));
        bone.SetLocalScale(Vector3::one * (1.0f + seed / 10.0f));
        rig.bones.push_back(&bone);
    }
    for (int i = 0; i < partCount; ++i) {
        const std::string part = name + "Part" + std::to_string(i);
        auto& renderer = GameObject::Create(part, rig.root).AddComponent<SkinnedMeshRenderer>();
        renderer.sharedMesh = Asset<engine::Mesh>(part + "Mesh");
        renderer.sharedMaterials = {Asset<engine::Material>(part + "Material")};
        for (Transform* bone : rig.bones) renderer.bones.emplace_back(bone);
        // Stays null for a rig without bones, where there is no first bone to take.
        renderer.rootBone = rig.bones.empty() ? nullptr : rig.bones[0];
        rig.parts.push_back(&renderer);
    }
    return rig;
}

// Missing entries stay in the list as null, so the comparison also covers the place of each bone.
std::vector<Transform*> BonesOf(const SkinnedMeshRenderer& renderer) {
    std::vector<Transform*> bones;
    for (const Ref<Transform>& bone : renderer.bones) bones.push_back(bone.Get());
    return bones;
}

::testing::AssertionResult SamePose(const Transform& actual, const Transform& expected) {
    // Compares local values only, so the parents of the two transforms, which differ between the
    // rigs, do not matter.
    if (Near(actual.localPosition(), expected.localPosition()) &&
        actual.localRotation() == expected.localRotation() &&
        Near(actual.localScale(), expected.localScale()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.gameObject().name << " has another pose than " << expected.gameObject().name;
}

class MeshHelperTest : public testing_support::EngineTest {};

TEST_F(MeshHelperTest, ARendererTakesTheSkinsMeshWithItsOwnBonesInTheSkinsOrder) {
    const Rig character = MakeRig("Character", {"Hips", "Spine", "Head"}, 1, 0.0f);
    const Rig skin = MakeRig("Skin", {"Hips", "Tail", "Head"}, 1, 5.0f);
    SkinnedMeshRenderer& target = *character.parts[0];
    SkinnedMeshRenderer& model = *skin.parts[0];
    // The skin's list names a bone the character lacks and has a missing entry.
    model.bones = {&skin.Bone("Head"), &skin.Bone("Tail"), nullptr, &skin.Bone("Hips")};
    // A copy, taken before the change. The skin's list does not name Spine, so this position has
    // to survive.
    const auto spinePosition = character.Bone("Spine").localPosition();

    MeshHelper::ChangeModel(&model, &target);

    // A skinned mesh refers to its bones by index, so the new list keeps the length and order of
    // the skin's. Tail, which the character lacks, and the missing entry both become null in
    // place; dropping them would move Hips from index 3 to 1 and bend the mesh with the wrong
    // bone.
    EXPECT_EQ(BonesOf(target), (std::vector<Transform*>{&character.Bone("Head"), nullptr, nullptr,
                                                        &character.Bone("Hips")}));
    EXPECT_EQ(target.sharedMesh.Get(), model.sharedMesh.Get());
    ASSERT_EQ(target.sharedMaterials.size(), 1u);
    EXPECT_EQ(target.sharedMaterials[0].Get(), model.sharedMaterials[0].Get());
    // Only bones both sides have take the skin's pose; the root bone stays the character's.
    EXPECT_TRUE(SamePose(character.Bone("Hips"), skin.Bone("Hips")));
    EXPECT_TRUE(SamePose(character.Bone("Head"), skin.Bone("Head")));
    EXPECT_TRUE(Near(character.Bone("Spine").localPosition(), spinePosition));
    EXPECT_EQ(target.rootBone.Get(), &character.Bone("Hips"));
}

TEST_F(MeshHelperTest, PostureAndMaterialsCanStayTheCharacters) {
    const Rig character = MakeRig("Character", {"Hips", "Head"}, 1, 0.0f);
    const Rig skin = MakeRig("Skin", {"Hips", "Head"}, 1, 5.0f);
    const auto headPosition = character.Bone("Head").localPosition();
    engine::Material* ownMaterial = character.parts[0]->sharedMaterials[0].Get();

    // The two flags turn off the copying of pose and materials. Mesh and bone list still change,
    // since the new mesh needs bones in its own order.
    MeshHelper::ChangeModel(skin.parts[0], character.parts[0], false, false);

    EXPECT_TRUE(Near(character.Bone("Head").localPosition(), headPosition));
    EXPECT_EQ(character.parts[0]->sharedMaterials[0].Get(), ownMaterial);
    EXPECT_EQ(character.parts[0]->sharedMesh.Get(), skin.parts[0]->sharedMesh.Get());
    EXPECT_EQ(BonesOf(*character.parts[0]),
              (std::vector<Transform*>{&character.Bone("Hips"), &character.Bone("Head")}));
}

TEST_F(MeshHelperTest, OfTwoBonesOfOneNameTheLaterStandsForIt) {
    const Rig character = MakeRig("Character", {"Hips", "Hand", "Hand"}, 1, 0.0f);
    const Rig skin = MakeRig("Skin", {"Hips", "Hand"}, 1, 5.0f);
    // Taken by index, because Bone("Hand") would give the earlier one both times. The earlier Hand
    // starts at (1, 2, 0), the later at (2, 4, 0), and the skin's is at (6, 12, 0).
    Transform& earlier = *character.bones[1];
    Transform& later = *character.bones[2];
    const auto earlierPosition = earlier.localPosition();

    MeshHelper::ChangeModel(skin.parts[0], character.parts[0]);

    EXPECT_EQ(BonesOf(*character.parts[0]), (std::vector<Transform*>{character.bones[0], &later}));
    EXPECT_TRUE(SamePose(later, *skin.bones[1]));
    EXPECT_TRUE(Near(earlier.localPosition(), earlierPosition));
}

TEST_F(MeshHelperTest, AMissingRendererChangesNothing) {
    const Rig character = MakeRig("Character", {"Hips"}, 1, 0.0f);
    engine::Mesh* ownMesh = character.parts[0]->sharedMesh.Get();
    // Null on either side ends the call before anything is written, so the character keeps its
    // mesh and its bone list.
    MeshHelper::ChangeModel(nullptr, character.parts[0]);
    MeshHelper::ChangeModel(character.parts[0], nullptr);
    EXPECT_EQ(character.parts[0]->sharedMesh.Get(), ownMesh);
    EXPECT_EQ(BonesOf(*character.parts[0]), (std::vector<Transform*>{character.bones[0]}));
}

TEST_F(MeshHelperTest, ASurplusSkinRendererGoesToACopyOfTheCharactersLastRenderer) {
    const Rig character = MakeRig("Character", {"Hips", "Head"}, 2, 0.0f);
    const Rig skin = MakeRig("Skin", {"Hips", "Head"}, 3, 5.0f);

    // Renderers are paired in order: the skin's first two go to the character's two, and the third
    // needs a new object.
    MeshHelper::ChangeModel(*skin.root, *character.root);
    RunFrames(1);

    const auto parts = character.root->GetComponentsInChildren<SkinnedMeshRenderer>();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], character.parts[0]);
    EXPECT_EQ(parts[1], character.parts[1]);
    EXPECT_EQ(parts[2]->gameObject().name, "CharacterPart1(Clone)");
    EXPECT_EQ(parts[2]->transform().parent(), &character.root->transform());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(parts[i]->sharedMesh.Get(), skin.parts[i]->sharedMesh.Get()) << i;
        // The copy has to be skinned to the character's own bones as well. They hang under the
        // armature, outside the copied renderer object, so copying that object makes no second
        // skeleton.
        EXPECT_EQ(BonesOf(*parts[i]), character.bones) << i;
    }
}

TEST_F(MeshHelperTest, TheCharactersSurplusRenderersAreDestroyedUnlessKept) {
    for (const bool remove : {true, false}) {
        const Rig character = MakeRig("Character", {"Hips"}, 3, 0.0f);
        const Rig skin = MakeRig("Skin", {"Hips"}, 1, 5.0f);
        // A Ref turns false once its object is destroyed, which makes it usable for the check
        // after the frame, where a plain pointer would dangle.
        const Ref<GameObject> second = &character.parts[1]->gameObject();
        const Ref<GameObject> third = &character.parts[2]->gameObject();

        MeshHelper::ChangeModel(*skin.root, *character.root, true, true, true, false, remove);
        // Destroy takes effect with the frame, so the result can only be read afterwards.
        RunFrames(1);

        EXPECT_EQ(static_cast<bool>(second), !remove);
        EXPECT_EQ(static_cast<bool>(third), !remove);
        EXPECT_EQ(character.parts[0]->sharedMesh.Get(), skin.parts[0]->sharedMesh.Get());
        // Clears both models away before the next pass builds new ones under the same names.
        engine::Destroy(character.root);
        engine::Destroy(skin.root);
        RunFrames(1);
    }
}

TEST_F(MeshHelperTest, TheArmatureTakesTheSkinsPoseAndWithTheAvatarItsName) {
    for (const bool syncAvatar : {true, false}) {
        const Rig character = MakeRig("Character", {"Hips"}, 1, 0.0f);
        const Rig skin = MakeRig("Skin", {"Hips"}, 1, 5.0f);
        // Rotation and scale are the same on both armatures as built, so without these two lines
        // the test would only notice a copied position.
        skin.armature->SetLocalRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
        skin.armature->SetLocalScale({2.0f, 2.0f, 2.0f});
        engine::Avatar* ownAvatar = character.root->GetComponent<Animator>()->avatar.Get();

        MeshHelper::ChangeModel(*skin.root, *character.root, true, syncAvatar);

        // The pose is taken over in both passes; only the name and the avatar depend on
        // syncAvatar.
        EXPECT_TRUE(SamePose(*character.armature, *skin.armature));
        EXPECT_EQ(character.armature->gameObject().name,
                  syncAvatar ? "SkinArmature" : "CharacterArmature");
        EXPECT_EQ(character.root->GetComponent<Animator>()->avatar.Get(),
                  syncAvatar ? skin.root->GetComponent<Animator>()->avatar.Get() : ownAvatar);
        engine::DestroyImmediate(character.root);
        engine::DestroyImmediate(skin.root);
    }
}

TEST_F(MeshHelperTest, InactiveRenderersTakePartOnlyWhenAskedFor) {
    for (const bool detectInactive : {false, true}) {
        const Rig character = MakeRig("Character", {"Hips"}, 2, 0.0f);
        const Rig skin = MakeRig("Skin", {"Hips"}, 2, 5.0f);
        skin.parts[0]->gameObject().SetActive(false);

        MeshHelper::ChangeModel(*skin.root, *character.root, true, true, true, detectInactive);

        // With inactive renderers left out, the skin offers only its second one, which then goes
        // to the character's first. With them included, the pairs are 0 to 0 and 1 to 1.
        const std::size_t taken = detectInactive ? 0 : 1;
        EXPECT_EQ(character.parts[0]->sharedMesh.Get(), skin.parts[taken]->sharedMesh.Get());
        // In the first case one skin renderer meets two on the character, so the second is
        // surplus. No frame has run yet, so it is only marked for destruction and can still be
        // asked.
        EXPECT_EQ(character.parts[1]->gameObject().IsDestroying(), !detectInactive);
        engine::DestroyImmediate(character.root);
        engine::DestroyImmediate(skin.root);
    }
}

TEST_F(MeshHelperTest, AnObjectWithoutSkinnedRenderersIsRefusedAndNothingChanges) {
    const Rig character = MakeRig("Character", {"Hips"}, 2, 0.0f);
    const Rig bare = MakeRig("Bare", {"Hips"}, 0, 5.0f);
    engine::Mesh* ownMesh = character.parts[0]->sharedMesh.Get();
    const auto armaturePosition = character.armature->localPosition();

    // Tried in both directions. Were a bare skin not refused, both renderers of the character
    // would count as surplus and be destroyed.
    MeshHelper::ChangeModel(*bare.root, *character.root);
    MeshHelper::ChangeModel(*character.root, *bare.root);

    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "MeshHelper: 'Bare' has no skinned mesh renderer; the model is left as it is",
                  "MeshHelper: 'Bare' has no skinned mesh renderer; the model is left as it is"}));
    EXPECT_EQ(character.parts[0]->sharedMesh.Get(), ownMesh);
    EXPECT_FALSE(character.parts[1]->gameObject().IsDestroying());
    EXPECT_TRUE(Near(character.armature->localPosition(), armaturePosition));
    EXPECT_EQ(character.armature->gameObject().name, "CharacterArmature");
}

TEST_F(MeshHelperTest, AMissingAnimatorOrRootBoneIsWarnedAboutAndTheRestIsDone) {
    const Rig character = MakeRig("Character", {"Hips"}, 1, 0.0f);
    const Rig skin = MakeRig("Skin", {"Hips"}, 1, 5.0f);
    engine::DestroyImmediate(skin.root->GetComponent<Animator>());
    // Clears only the root bone reference; the renderer still lists Hips among its bones, which is
    // why the bone's pose is copied at the end although the armature is not.
    skin.parts[0]->rootBone = nullptr;
    engine::Avatar* ownAvatar = character.root->GetComponent<Animator>()->avatar.Get();
    const auto armaturePosition = character.armature->localPosition();

    MeshHelper::ChangeModel(*skin.root, *character.root);

    // The armature's warning comes before the avatar's. Neither stops the call: each leaves out
    // its own step, and mesh and bone pose are still taken over.
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "MeshHelper: the first skinned mesh renderer under 'Skin' has no root bone "
                  "with a parent; the armature is left as it is",
                  "MeshHelper: 'Skin' has no animator; the avatar is left as it is"}));
    EXPECT_EQ(character.root->GetComponent<Animator>()->avatar.Get(), ownAvatar);
    EXPECT_EQ(character.armature->gameObject().name, "CharacterArmature");
    EXPECT_TRUE(Near(character.armature->localPosition(), armaturePosition));
    EXPECT_EQ(character.parts[0]->sharedMesh.Get(), skin.parts[0]->sharedMesh.Get());
    EXPECT_TRUE(SamePose(*character.bones[0], *skin.bones[0]));
}

TEST_F(MeshHelperTest, ClearingLevelsOfDetailDropsOnlyDestroyedRenderers) {
    const Rig character = MakeRig("Character", {"Hips"}, 3, 0.0f);
    auto& group = character.root->AddComponent<engine::LODGroup>();
    const auto& parts = character.parts;
    // The second renderer is in two levels, once among others and once alone, and the last level
    // is empty from the start.
    const std::vector<engine::LOD> levels{
        {.screenRelativeTransitionHeight = 0.6f, .renderers = {parts[0], parts[1], parts[2]}},
        {.screenRelativeTransitionHeight = 0.3f, .renderers = {parts[1]}},
        {.screenRelativeTransitionHeight = 0.1f, .renderers = {}},
    };
    group.SetLODs(levels);
    const auto renderersOf = [&](int level) {
        std::vector<engine::Renderer*> renderers;
        // The local list keeps the levels alive while the loop walks through one of them.
        const std::vector<engine::LOD> lods = group.GetLODs();
        for (const auto& r : lods[static_cast<std::size_t>(level)].renderers)
            renderers.push_back(r.Get());
        return renderers;
    };

    // With every renderer alive this call has to leave the lists as they are.
    MeshHelper::ClearLOD(group);
    ASSERT_EQ(group.GetLODs().size(), 3u);
    EXPECT_EQ(renderersOf(0), (std::vector<engine::Renderer*>{parts[0], parts[1], parts[2]}));
    EXPECT_EQ(renderersOf(1), (std::vector<engine::Renderer*>{parts[1]}));

    engine::Destroy(&parts[1]->gameObject());
    // Lets the destroy finish, so that the next ClearLOD meets a dead reference.
    RunFrames(1);
    MeshHelper::ClearLOD(group);
    const std::vector<engine::LOD> cleared = group.GetLODs();
    ASSERT_EQ(cleared.size(), 3u);
    EXPECT_EQ(renderersOf(0), (std::vector<engine::Renderer*>{parts[0], parts[2]}));
    // A level that loses its last renderer stays in the list, empty and with its height unchanged,
    // so the number of levels and the switching points do not move.
    EXPECT_TRUE(cleared[1].renderers.empty());
    EXPECT_TRUE(cleared[2].renderers.empty());
    EXPECT_EQ(cleared[1].screenRelativeTransitionHeight, 0.3f);
}

}  // namespace
