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
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
    bool childControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool control) { SetProperty(controlWidth_, control); }
    bool childControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool control) { SetProperty(controlHeight_, control); }
    bool childForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool expand) { SetProperty(expandWidth_, expand); }
    bool childForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool expand) { SetProperty(expandHeight_, expand); }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool reverse) { SetProperty(reverse_, reverse); }

    float PreferredSize(RectAxis axis) const override;
    void Arrange(RectAxis axis) override;

protected:
    // 1 lays out along y, 0 along x.
    virtual int MainAxis() const = 0;

private:
    bool Controls(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
    bool Expands(int axis) const { return axis == 0 ? expandWidth_ : expandHeight_; }
    float ChildSize(const RectTransform& child, int axis) const;
    void ArrangeAlong(std::vector<RectTransform*>& children, int axis) const;
    void ArrangeAcross(std::vector<RectTransform*>& children, int axis) const;

    float spacing_ = 0.0f;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool expandWidth_ = true;
    bool expandHeight_ = true;
    bool reverse_ = false;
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
