#include "engine/ui/horizontal_or_vertical_layout_group.hpp"

#include <algorithm>

#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Children are measured from the parent's left and top edges.
RectEdge StartEdge(int axis) {
    return axis == 0 ? RectEdge::Left : RectEdge::Top;
}

float StartPadding(const RectOffset& padding, int axis) {
    return static_cast<float>(axis == 0 ? padding.left : padding.top);
}

float TotalPadding(const RectOffset& padding, int axis) {
    return static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

float AlignmentFraction(TextAnchor anchor, int axis) {
    return axis == 0 ? HorizontalFraction(anchor) : DownwardFraction(anchor);
}

}  // namespace

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis) const {
    return Along(Controls(axis) ? PreferredSizeOf(child) : child.rect().Size(), axis);
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const int main = MainAxis();
    const int cross = 1 - main;
    float length = 0.0f;
    float thickness = 0.0f;
    const std::vector<RectTransform*> children = RectChildren();
    for (const RectTransform* child : children) {
        length += ChildSize(*child, main);
        thickness = std::max(thickness, ChildSize(*child, cross));
    }
    if (!children.empty()) length += spacing_ * static_cast<float>(children.size() - 1);
    length += TotalPadding(padding(), main);
    thickness += TotalPadding(padding(), cross);
    return main == 0 ? Vector2(length, thickness) : Vector2(thickness, length);
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    std::vector<RectTransform*> children = RectChildren();
    if (children.empty()) return;
    if (reverse_) std::reverse(children.begin(), children.end());
    const int main = MainAxis();
    const int cross = 1 - main;
    const Vector2 inner = InnerSize();
    const float count = static_cast<float>(children.size());

    float total = spacing_ * (count - 1.0f);
    for (const RectTransform* child : children) total += ChildSize(*child, main);
    const float surplus = Along(inner, main) - total;
    const bool share = Expands(main) && surplus > 0.0f;
    const float extra = share ? surplus / count : 0.0f;
    float at = StartPadding(padding(), main) +
               (share ? 0.0f : surplus * AlignmentFraction(childAlignment(), main));

    for (RectTransform* child : children) {
        const float natural = ChildSize(*child, main);
        const float slot = natural + extra;
        const float size = Controls(main) ? slot : natural;
        const float inSlot = (slot - size) * AlignmentFraction(childAlignment(), main);

        const float room = Along(inner, cross);
        float across = Along(child->rect().Size(), cross);
        if (Controls(cross))
            across = Expands(cross) ? room : std::min(Along(PreferredSizeOf(*child), cross), room);
        const float side = StartPadding(padding(), cross) +
                           (room - across) * AlignmentFraction(childAlignment(), cross);

        child->SetInsetAndSizeFromParentEdge(StartEdge(main), at + inSlot, size);
        child->SetInsetAndSizeFromParentEdge(StartEdge(cross), side, across);
        at += slot + spacing_;
    }
}

}  // namespace engine
