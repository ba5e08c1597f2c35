/*
 * Walks from the object to the top of its tree and refuses as soon as an enabled group is not
 * interactable.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const GameObject& at = t->gameObject();
        bool stop = false;
        for (int i = 0; i < at.componentCount(); ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(&at.GetComponentAt(i));
            if (group == nullptr || !group->isActiveAndEnabled()) continue;
            if (!group->interactable) return false;
            // Only noted here, so the other groups on this same object still get their say before
            // the walk ends.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return true;
    }
    return true;
}

}  // namespace engine
