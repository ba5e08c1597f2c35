#pragma once
// Re-skins an animated character: the meshes, materials and pose of a skin
// model move onto the character's own rig, bones matched by name, so the
// character keeps its rig, animator and behaviours and looks like the skin.
// Also drops destroyed renderers from level-of-detail groups.

#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"

namespace engine {
class GameObject;
class LODGroup;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Ondravex::Extras {

class MeshHelper {
public:
    // One bone name's transform in the character and in the skin, either possibly missing.
    struct BoneCouple {
        engine::Ref<engine::Transform> CharacterBone;
        engine::Ref<engine::Transform> ModelBone;
    };

    // Pairs the skinned renderers under the two objects in child order; the
    // skin's surplus renderers go to new copies of the character's last one,
    // the character's surplus ones are destroyed when removeUnusedSubmeshes.
    // Both objects need a skinned renderer below them; otherwise the error is
    // logged and nothing changes. syncAvatar also hands over the animator's
    // avatar and the armature's name; the armature always takes the skin's pose.
    static void ChangeModel(engine::GameObject& skin, engine::GameObject& targetCharacter,
                            bool syncPosture = true, bool syncAvatar = true,
                            bool syncMaterial = true, bool detectInactiveSubmeshes = false,
                            bool removeUnusedSubmeshes = true);
    // The target takes the skin's mesh and, for each of the skin's bones, its
    // own bone of that name (null when it has none). Nothing when either is missing.
    static void ChangeModel(engine::SkinnedMeshRenderer* skin,
                            engine::SkinnedMeshRenderer* targetCharacter, bool syncPosture = true,
                            bool syncMaterial = true);

    // Every level keeps its live renderers, in order.
    static void ClearLOD(engine::LODGroup& group);
};

}  // namespace Ondravex::Extras
