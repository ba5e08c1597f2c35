#pragma once
// Base of the components that place and size their active children, in
// sibling order, inside their own rect less its padding. A laid-out child is
// anchored to its parent's upper left corner.
//
// Where a group controls a child's size it gives the child its preferred
// size: what the child's own layout group or text asks for (the larger, when
// it has both), or nothing for a child with neither (force-expand then shares
// out the free space). Where it does not, the child keeps its size.
//
// A layout places every rect along x before any along y, so a text's
// preferred height is taken at the width its layout just gave it.

#include <optional>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/ui/layout_controller.hpp"
#include "engine/ui/rect_transform.hpp"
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

    // What the group asks for along the axis to hold its children, padding included.
    virtual float PreferredSize(RectAxis axis) const = 0;
    // Places and sizes the children along one axis in the current rect.
    virtual void Arrange(RectAxis axis) = 0;

    // The size a group that controls the object's size along the axis gives
    // it; null when nothing on the object asks for a size.
    static std::optional<float> PreferredSizeOf(const GameObject& object, RectAxis axis);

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
