#pragma once
// Base of the components that place and size their active children, in
// sibling order, inside their own rect less its padding. A laid-out child is
// anchored to its parent's upper left corner.
//
// Where a group controls a child's size it gives the child its preferred
// size: what the child's own layout group asks for, or nothing for a child
// without one (force-expand then shares out the free space). Where it does
// not, the child keeps its size.

#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/ui/layout_controller.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public LayoutController {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { SetProperty(padding_, padding); }
    // Where the children sit when they leave room over.
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { SetProperty(childAlignment_, alignment); }

    // What the group asks for to hold its children, padding included.
    virtual Vector2 PreferredSize() const = 0;
    // Places and sizes the children in the current rect.
    virtual void Arrange() = 0;

    // The size a group that controls the child gives it.
    static Vector2 PreferredSizeOf(const RectTransform& child);

protected:
    // Active children with a rect, in sibling order.
    std::vector<RectTransform*> RectChildren() const;
    // Inner space left after the padding.
    Vector2 InnerSize() const;

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
