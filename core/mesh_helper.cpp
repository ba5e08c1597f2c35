/*
 * Puts a skin model's look onto a character that keeps its own bones. The object-level ChangeModel
 * collects the skinned renderers of both sides, finds the two armatures, then hands each skin
 * renderer and its partner to the renderer-level ChangeModel, which matches bones by object name.
 * An empty renderer list ends the call before the first write, while a missing animator or
 * armature costs only the steps that need it. ClearLOD stands apart: neither ChangeModel calls it.
 */
#include "core/mesh_helper.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"

namespace Ondravex::Extras {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::SkinnedMeshRenderer;
using engine::Transform;

const std::string& NameOf(const Transform& transform) {
    return transform.gameObject().name;
}

// The armature: the object the root bone hangs under.
Transform* ArmatureOf(const SkinnedMeshRenderer& renderer) {
    Transform* rootBone = renderer.rootBone.Get();
    return rootBone != nullptr ? rootBone->parent() : nullptr;
}

// Local values are relative to each transform's own parent, so the character takes the pose
// without being moved to where the skin stands.
void CopyLocalPose(Transform& to, const Transform& from) {
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
}

std::vector<SkinnedMeshRenderer*> RenderersUnder(const GameObject& object, bool includeInactive) {
    std::vector<SkinnedMeshRenderer*> renderers =
        object.GetComponentsInChildren<SkinnedMeshRenderer>(includeInactive);
    if (renderers.empty())
        engine::Log::Error("MeshHelper: '" + object.name +
                               "' has no skinned mesh renderer; the model is left as it is",
                           &object);
    return renderers;
}

void WarnNoArmature(const GameObject& object) {
    engine::Log::Warning("MeshHelper: the first skinned mesh renderer under '" + object.name +
                             "' has no root bone with a parent; the armature is left as it is",
                         &object);
}

}  // namespace

void MeshHelper::ChangeModel(GameObject& skin, GameObject& targetCharacter, bool syncPosture,
                             bool syncAvatar, bool syncMaterial, bool detectInactiveSubmeshes,
                             bool removeUnusedSubmeshes) {
    const std::vector<SkinnedMeshRenderer*> skinRenderers =
        RenderersUnder(skin, detectInactiveSubmeshes);
    // Searched before either list is tested, so a call where both objects lack renderers logs both
    // errors.
    const std::vector<SkinnedMeshRenderer*> targetRenderers =
        RenderersUnder(targetCharacter, detectInactiveSubmeshes);
    if (skinRenderers.empty() || targetRenderers.empty()) return;

    Transform* skinArmature = ArmatureOf(*skinRenderers.front());
    Transform* targetArmature = ArmatureOf(*targetRenderers.front());
    if (skinArmature == nullptr) WarnNoArmature(skin);
    if (targetArmature == nullptr) WarnNoArmature(targetCharacter);
    // A missing armature stops only the rename and the final pose copy; the renderers are still
    // paired and changed.
    const bool armatures = skinArmature != nullptr && targetArmature != nullptr;

    if (syncAvatar) {
        const engine::Animator* skinAnimator = skin.GetComponentInChildren<engine::Animator>();
        engine::Animator* targetAnimator =
            targetCharacter.GetComponentInChildren<engine::Animator>();
        if (skinAnimator != nullptr && targetAnimator != nullptr) {
            targetAnimator->avatar = skinAnimator->avatar;
        } else {
            const GameObject& without = skinAnimator == nullptr ? skin : targetCharacter;
            engine::Log::Warning(
                "MeshHelper: '" + without.name + "' has no animator; the avatar is left as it is",
                &without);
        }
        if (armatures) targetArmature->gameObject().name = skinArmature->gameObject().name;
    }

    SkinnedMeshRenderer& last = *targetRenderers.back();
    // With 3 skin renderers and 1 on the character, index 0 changes the character's own, and
    // indexes 1 and 2 each change a new copy under the same parent.
    for (std::size_t i = 0; i < skinRenderers.size(); ++i) {
        SkinnedMeshRenderer* partner = i < targetRenderers.size()
                                           ? targetRenderers[i]
                                           : &engine::Instantiate(last, last.transform().parent());
        ChangeModel(skinRenderers[i], partner, syncPosture, syncMaterial);
    }

    if (removeUnusedSubmeshes) {
        // The copies made above are not in targetRenderers, so only original renderers are
        // destroyed. With 2 skin renderers and 4 on the character, indexes 2 and 3 go.
        for (std::size_t i = skinRenderers.size(); i < targetRenderers.size(); ++i)
            engine::Destroy(&targetRenderers[i]->gameObject());
    }

    if (armatures) CopyLocalPose(*targetArmature, *skinArmature);
}

void MeshHelper::ChangeModel(SkinnedMeshRenderer* skin, SkinnedMeshRenderer* targetCharacter,
                             bool syncPosture, bool syncMaterial) {
    if (skin == nullptr || targetCharacter == nullptr) return;

    // Built afresh for each pair: a later bone of a name stands for that name.
    std::map<std::string, BoneCouple, std::less<>> couples;
    // Reads the character's own bone list, so it has to run before that list is replaced below.
    for (const Ref<Transform>& bone : targetCharacter->bones)
        if (Transform* characterBone = bone.Get())
            couples[NameOf(*characterBone)] =
                BoneCouple{.CharacterBone = characterBone, .ModelBone = {}};
    // A bone that only the skin has gets an entry with an empty CharacterBone here, which is why
    // the find below needs no test for a missing name.
    for (const Ref<Transform>& bone : skin->bones)
        if (Transform* modelBone = bone.Get()) couples[NameOf(*modelBone)].ModelBone = modelBone;

    std::vector<Ref<Transform>> bones;
    bones.reserve(skin->bones.size());
    // Keeps the skin's order and length, with an empty place for a lost bone, because mesh weights
    // refer to bones by index. Skin bones Hips, Arm, Tail on a character with Arm and Hips give
    // the character's Hips, its Arm, then null.
    for (const Ref<Transform>& bone : skin->bones) {
        const Transform* modelBone = bone.Get();
        bones.push_back(modelBone != nullptr
                            ? couples.find(NameOf(*modelBone))->second.CharacterBone
                            : Ref<Transform>());
    }
    targetCharacter->sharedMesh = skin->sharedMesh;
    targetCharacter->bones = std::move(bones);

    if (syncPosture) {
        // A name that only one side has is passed over, so the character's extra bones keep their
        // pose.
        for (const auto& [name, couple] : couples) {
            Transform* characterBone = couple.CharacterBone.Get();
            const Transform* modelBone = couple.ModelBone.Get();
            if (characterBone != nullptr && modelBone != nullptr)
                CopyLocalPose(*characterBone, *modelBone);
        }
    }
    if (syncMaterial) targetCharacter->sharedMaterials = skin->sharedMaterials;
}

void MeshHelper::ClearLOD(engine::LODGroup& group) {
    std::vector<engine::LOD> lods = group.GetLODs();
    // A level that loses all its renderers stays in the list with none, so the number of levels is
    // unchanged.
    for (engine::LOD& lod : lods)
        std::erase_if(lod.renderers,
                      [](const Ref<engine::Renderer>& renderer) { return !renderer; });
    group.SetLODs(lods);
}

}  // namespace Ondravex::Extras
