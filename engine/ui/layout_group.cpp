/*
 * Helpers the concrete groups build on: which children to place, how much room there is, and what
 * size a child asks for. PreferredSizeOf calls PreferredSize on a nested group, so one question
 * can travel down through several levels of groups.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>

#include "engine/object/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace engine {

std::optional<float> LayoutGroup::PreferredSizeOf(const GameObject& object, RectAxis axis) {
    std::optional<float> size;
    // The first offer fills the empty value and later ones can raise it: 30 then 50 gives 50.
    // Without an offer the result stays null, which differs from a request for zero.
    const auto offer = [&](float asked) { size = std::max(size.value_or(asked), asked); };
    const ComponentType* textType = &ComponentTypeOf<Text>();
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        // A layout asks this of every child it lays out: the transform and a
        // plain label are told apart without a cast.
        if (&component == &object.transform()) continue;
        // The static cast is valid because the type matches exactly; a class derived from Text
        // fails this test and is caught by the dynamic cast below.
        const Text* label =
            &component.type() == textType ? static_cast<const Text*>(&component) : nullptr;
        if (label == nullptr) {
            if (const auto* group = dynamic_cast<const LayoutGroup*>(&component)) {
                if (group->isActiveAndEnabled()) offer(group->PreferredSize(axis));
                continue;
            }
            label = dynamic_cast<const Text*>(&component);
        }
        if (label != nullptr && label->isActiveAndEnabled())
            offer(axis == RectAxis::Horizontal ? label->preferredWidth()
                                               : label->preferredHeight());
    }
    return size;
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    const Transform& own = transform();
    out.reserve(static_cast<std::size_t>(own.childCount()));
    for (int i = 0; i < own.childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(&own.GetChild(i));
        if (child != nullptr && child->gameObject().activeSelf()) out.push_back(child);
    }
    return out;
}

Vector2 LayoutGroup::InnerSize() const {
    const RectTransform* own = rectTransform();
    const Vector2 size = own != nullptr ? own->rect().Size() : Vector2::zero;
    // Not clamped: a width of 10 with 8 of padding on both sides gives -6.
    return {size.x - static_cast<float>(padding_.horizontal()),
            size.y - static_cast<float>(padding_.vertical())};
}

}  // namespace engine
