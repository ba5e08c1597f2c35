/*
 * Works out a UI rect from its parent's rect, two anchors, a pivot and a size delta, and keeps
 * anchored positions steady when these change. The rect itself is not stored: rect() asks for the
 * parent's rect, which is worked out the same way, so a read climbs until it meets a parent that
 * is no rect transform. Changes of geometry go through Reshape, which measures before and after,
 * moves the local position and hands both rects to ChildrenFollow. OnParentChanged does the same
 * between two parents. A changed rect marks its raycast bounds stale and asks for a layout
 * rebuild.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/object/behaviour.hpp"
#include "engine/ui/layout_rebuilder.hpp"

namespace engine {

const RectTransform* RectTransform::Of(const Transform* transform) {
    if (transform == nullptr) return nullptr;
    const ComponentType* type = &transform->type();
    if (type == &ComponentTypeOf<RectTransform>())
        return static_cast<const RectTransform*>(transform);
    // The two exact classes are settled by comparing type addresses; only other classes, such as
    // ones derived from RectTransform, go on to the dynamic_cast.
    if (type == &ComponentTypeOf<Transform>()) return nullptr;
    return dynamic_cast<const RectTransform*>(transform);
}

RectTransform* RectTransform::Of(Transform* transform) {
    return const_cast<RectTransform*>(Of(static_cast<const Transform*>(transform)));
}

// The raycast bounds and the queued flag are left out and start from their defaults. A copied
// layoutQueued_ of true would claim a place in the rebuild list that only the original holds.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_) {}

void RectTransform::RectChanged() {
    RaycastBounds::MarkStale(*this);
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnPoseChanged() {
    // Only the parent's bounds hold this rect's placement.
    if (RectTransform* above = Of(parent())) RaycastBounds::MarkStale(*above);
}

void RectTransform::OnChildrenChanged() {
    RaycastBounds::MarkStale(*this);
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnBehavioursChanged() {
    RaycastBounds::MarkStale(*this);
}

Rect RectTransform::RectOf(const Transform* transform) {
    const RectTransform* rectTransform = Of(transform);
    return rectTransform != nullptr ? rectTransform->rect() : Rect();
}

// Only the parent's size matters here, not its position. In an 800x600 parent, anchors (0, 0) and
// (1, 1) with a size delta of (-20, -20) give 780x580; a centred pivot puts the minimum at (-390,
// -290).
Rect RectTransform::RectWithin(const Rect& parentRect) const {
    const Vector2 size = parentRect.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_ * size, size);
}

// With a parent from x = -400 to 400, anchors at 0 and 1 and a pivot of 0.25, the reference is
// -400 + 800 * 0.25 = -200.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 low = parentRect.Min() + parentRect.Size() * anchorMin_;
    const Vector2 high = parentRect.Min() + parentRect.Size() * anchorMax_;
    return low + (high - low) * pivot_;
}

void RectTransform::PlaceAt(const Rect& parentRect, Vector2 anchoredPosition) {
    const Vector2 at = AnchorReference(parentRect) + anchoredPosition;
    SetLocalPosition({at.x, at.y, localPosition().z});
}

template <class Change>
void RectTransform::Reshape(Change&& change) {
    const Rect parentRect = RectOf(parent());
    // Must be read before change(), because the reference point depends on the anchors and pivot
    // about to be replaced.
    const Vector2 anchored = Vector2(localPosition()) - AnchorReference(parentRect);
    const Rect before = RectWithin(parentRect);
    change();
    PlaceAt(parentRect, anchored);
    const Rect after = RectWithin(parentRect);
    // Moving both anchors together can shift the element and still leave its rect equal. The
    // children depend only on the rect, so they are then left alone.
    if (after != before) {
        RectChanged();
        ChildrenFollow(before, after);
    }
}

// A child's anchored position is not stored, so it has to be recovered against the old rect before
// the child is placed in the new one. The walk goes deeper only where a child's own rect changed:
// a child of fixed size is moved, and everything under it keeps its local position.
void RectTransform::ChildrenFollow(const Rect& oldRect, const Rect& newRect) {
    for (int i = 0; i < childCount(); ++i) {
        RectTransform* child = Of(&GetChild(i));
        if (child == nullptr) continue;
        const Vector2 anchored = Vector2(child->localPosition()) - child->AnchorReference(oldRect);
        const Rect before = child->RectWithin(oldRect);
        child->PlaceAt(newRect, anchored);
        const Rect after = child->RectWithin(newRect);
        if (after != before) {
            child->RectChanged();
            child->ChildrenFollow(before, after);
        }
    }
}

void RectTransform::OnParentChanged(const Transform* previousParent, bool worldPositionStays) {
    const Rect oldParentRect = RectOf(previousParent);
    const Rect newParentRect = RectOf(parent());
    const Rect before = RectWithin(oldParentRect);
    // Keeping the world pose already moved the local position; otherwise the
    // anchored position is what stays.
    if (!worldPositionStays)
        PlaceAt(newParentRect, Vector2(localPosition()) - AnchorReference(oldParentRect));
    // The rect can change even when the world pose stays: a child stretched over an 800 wide
    // parent becomes 400 wide under a 400 wide one.
    const Rect after = RectWithin(newParentRect);
    if (after != before) {
        RectChanged();
        ChildrenFollow(before, after);
    }
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    Reshape([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Reshape([&] { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(Vector2 pivot) {
    Reshape([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Reshape([&] { sizeDelta_ = size; });
}

Vector2 RectTransform::anchoredPosition() const {
    return Vector2(localPosition()) - AnchorReference(RectOf(parent()));
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    PlaceAt(RectOf(parent()), position);
}

// An anchored position of 10, a size delta of 100 and a pivot of 0.5 give 10 - 50 = -40 here and
// 60 from offsetMax.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2::one - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 shift = offset - offsetMin();
    // The upper right corner stays put, so the pivot takes only part of the shift. With pivot
    // 0.25, size delta 100 and anchored position 0, the offsets are -25 and 75; setting the lower
    // one to -5 gives anchored position 15 and size delta 80, and the upper one is still 75.
    const Vector2 anchored = anchoredPosition() + shift * (Vector2::one - pivot_);
    SetSizeDelta(sizeDelta_ - shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 shift = offset - offsetMax();
    const Vector2 anchored = anchoredPosition() + shift * pivot_;
    SetSizeDelta(sizeDelta_ + shift);
    // SetSizeDelta keeps the old anchored position, so the pivot's move needs this call of its
    // own.
    SetAnchoredPosition(anchored);
}

Rect RectTransform::rect() const {
    return RectWithin(RectOf(parent()));
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.XMin(), r.YMin()), Vector3(r.XMin(), r.YMax()), Vector3(r.XMax(), r.YMax()),
            Vector3(r.XMax(), r.YMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) corner = TransformPoint(corner);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = RectOf(parent()).Size();
    Vector2 delta = sizeDelta_;
    if (i == 0) {
        // RectWithin's size solved for the size delta: 300 wide in an 800 wide parent with anchors
        // at 0.25 and 0.75 needs 300 - 400 = -100.
        delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    const bool fromFarEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromFarEnd ? 1.0f : 0.0f;
    Vector2 low = anchorMin_;
    Vector2 high = anchorMax_;
    Vector2 delta = sizeDelta_;
    Vector2 anchored = anchoredPosition();
    float& lowAxis = vertical ? low.y : low.x;
    float& highAxis = vertical ? high.y : high.x;
    float& deltaAxis = vertical ? delta.y : delta.x;
    float& anchoredAxis = vertical ? anchored.y : anchored.x;
    const float pivotAxis = vertical ? pivot_.y : pivot_.x;
    lowAxis = anchor;
    highAxis = anchor;
    deltaAxis = size;
    // For an inset of 10, a size of 100 and a pivot of 0.5 this is 60 from the near edge or -60
    // from the far one, which leaves a gap of 10 either way.
    anchoredAxis = fromFarEnd ? -inset - size * (1.0f - pivotAxis) : inset + size * pivotAxis;
    // One Reshape for all three fields lets the children follow once, from the old rect to the
    // final one.
    Reshape([&] {
        anchorMin_ = low;
        anchorMax_ = high;
        sizeDelta_ = delta;
    });
    SetAnchoredPosition(anchored);
}

}  // namespace engine
