/*
 * Measures and places children with the same code for rows and columns, where axis 0 reads x
 * values and axis 1 reads y values. Arrange sends the main axis to ArrangeAlong, which carries a
 * running position from child to child, and the other axis to ArrangeAcross, which places each
 * child independently. ChildSize serves both measuring and placing, so both start from the same
 * natural size.
 */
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

// A controlled child counts with its preferred size, or 0 if it has none; any other keeps the size
// its rect has now.
float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis) const {
    if (Controls(axis))
        return PreferredSizeOf(child.gameObject(), static_cast<RectAxis>(axis)).value_or(0.0f);
    return Along(child.rect().Size(), axis);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(RectAxis which) const {
    const int axis = static_cast<int>(which);
    const std::vector<RectTransform*> children = RectChildren();
    float size = 0.0f;
    if (axis == MainAxis()) {
        for (const RectTransform* child : children) size += ChildSize(*child, axis);
        // The guard is needed because size() is unsigned: for an empty list, size() - 1 would wrap
        // to a huge number of gaps.
        if (!children.empty()) size += spacing_ * static_cast<float>(children.size() - 1);
    } else {
        for (const RectTransform* child : children) size = std::max(size, ChildSize(*child, axis));
    }
    return size + TotalPadding(padding(), axis);
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectAxis axis) {
    std::vector<RectTransform*> children = RectChildren();
    if (children.empty()) return;
    // Only the local list is reversed, so the order in the hierarchy stays as it is.
    if (reverse_) std::reverse(children.begin(), children.end());
    if (static_cast<int>(axis) == MainAxis()) {
        ArrangeAlong(children, MainAxis());
    } else {
        ArrangeAcross(children, 1 - MainAxis());
    }
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(std::vector<RectTransform*>& children,
                                                   int main) const {
    const float room = Along(InnerSize(), main);
    const float count = static_cast<float>(children.size());
    float total = spacing_ * (count - 1.0f);
    for (const RectTransform* child : children) total += ChildSize(*child, main);
    // Negative when the children do not fit. Nothing is shrunk then, and the line overflows by the
    // alignment: 300 of children in 200 of room with a fraction of 0.5 starts 50 before the
    // padding.
    const float surplus = room - total;
    const bool share = Expands(main) && surplus > 0.0f;
    const float extra = share ? surplus / count : 0.0f;
    float at = StartPadding(padding(), main) +
               (share ? 0.0f : surplus * AlignmentFraction(childAlignment(), main));
    for (RectTransform* child : children) {
        const float natural = ChildSize(*child, main);
        // Two children of 50 in a room of 200 without spacing get slots of 100: a controlled child
        // fills its slot, an uncontrolled one stays 50 and is aligned within it.
        const float slot = natural + extra;
        const float size = Controls(main) ? slot : natural;
        const float inSlot = (slot - size) * AlignmentFraction(childAlignment(), main);
        child->SetInsetAndSizeFromParentEdge(StartEdge(main), at + inSlot, size);
        at += slot + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::ArrangeAcross(std::vector<RectTransform*>& children,
                                                    int cross) const {
    const float room = Along(InnerSize(), cross);
    for (RectTransform* child : children) {
        float across = Along(child->rect().Size(), cross);
        if (Controls(cross))
            across = Expands(cross) ? room : std::min(ChildSize(*child, cross), room);
        // An uncontrolled child may be larger than the room; the difference is then negative and
        // the child overhangs the padding by the alignment.
        const float side = StartPadding(padding(), cross) +
                           (room - across) * AlignmentFraction(childAlignment(), cross);
        child->SetInsetAndSizeFromParentEdge(StartEdge(cross), side, across);
    }
}

}  // namespace engine
