#include "engine/ui/layout_group.hpp"

#include <algorithm>

#include "engine/object/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace engine {

std::optional<float> LayoutGroup::PreferredSizeOf(const GameObject& object, RectAxis axis) {
    std::optional<float> size;
    const auto offer = [&](float asked) { size = std::max(size.value_or(asked), asked); };
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        if (const auto* group = dynamic_cast<const LayoutGroup*>(&component);
            group != nullptr && group->isActiveAndEnabled()) {
            offer(group->PreferredSize(axis));
        } else if (const auto* label = dynamic_cast<const Text*>(&component);
                   label != nullptr && label->isActiveAndEnabled()) {
            offer(axis == RectAxis::Horizontal ? label->preferredWidth()
                                               : label->preferredHeight());
        }
    }
    return size;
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
