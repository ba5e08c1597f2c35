#pragma once
// Lays children out in a row (HorizontalLayoutGroup, left to right) or a
// column (VerticalLayoutGroup, top to bottom), or the other way round with
// reverseArrangement. Along the line, leftover space either goes to the
// children (force expand: an equal share each; a child whose size is not
// controlled sits in its share by the alignment) or moves the whole line by
// the alignment. Across the line each child is sized (when controlled: the
// full width with force expand, else its preferred size) and then aligned.

#include "engine/ui/layout_group.hpp"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    Vector2 PreferredSize() const override;
    void Arrange() override;

protected:
    // 1 lays out along y, 0 along x.
    virtual int MainAxis() const = 0;
    void AddSettings(LayoutHash& hash) const override;

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
    float ChildSize(const RectTransform& child, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    int MainAxis() const override { return 1; }
};

}  // namespace engine
