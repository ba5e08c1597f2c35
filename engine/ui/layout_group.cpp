#include "engine/ui/layout_group.hpp"

#include "engine/object/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
    const GameObject& object = child.gameObject();
    for (int i = 0; i < object.componentCount(); ++i) {
        const auto* group = dynamic_cast<const LayoutGroup*>(&object.GetComponentAt(i));
        if (group != nullptr && group->isActiveAndEnabled()) return group->PreferredSize();
    }
    return Vector2::zero;
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    const Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(&own.GetChild(i));
        if (child != nullptr && child->gameObject().activeSelf()) out.push_back(child);
    }
    return out;
}

Vector2 LayoutGroup::InnerSize() const {
    const RectTransform* own = rectTransform();
    const Vector2 size = own != nullptr ? own->rect().Size() : Vector2::zero;
    return {size.x - static_cast<float>(padding_.horizontal()),
            size.y - static_cast<float>(padding_.vertical())};
}

}  // namespace engine
