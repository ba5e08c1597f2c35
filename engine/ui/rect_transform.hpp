#pragma once
// The placement of a UI element: a rectangle hung from two anchor points in
// its parent's rectangle, with a pivot that is the transform's position. Under
// a screen-space overlay canvas world positions are screen pixels.
//
// The local position stays the stored truth, as for every transform; the
// anchored position is read from it against the parent's anchor point. When
// a rect changes size or shape, the local positions of the rects under it are
// moved so that their anchored positions stay, and the same happens when a
// rect is re-parented without keeping its world pose, or copied under another
// parent: a corner-anchored child keeps its corner.
//
// A rect tells the layout it belongs to when its rect or its children change,
// and keeps the bounds of what the pointer can hit under it.

#include <array>

#include "engine/math/rect.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/transform.hpp"
#include "engine/ui/raycast_bounds.hpp"

namespace engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class RectTransform : public Transform {
public:
    RectTransform() = default;
    // The copy has the original's geometry; what was worked out for the original stays with it.
    RectTransform(const RectTransform& other);
    ~RectTransform() override = default;

    // The transform as a rect transform, or null; cheaper than a dynamic_cast
    // for the usual classes, since layout and raycasts ask it all the time.
    static RectTransform* Of(Transform* transform);
    static const RectTransform* Of(const Transform* transform);

    // Fractions of the parent's rect, (0, 0) its lower left and (1, 1) its upper right.
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    // A fraction of the own rect; the rect grows and turns around it.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);

    // The pivot's offset, in pixels, from the point of the anchors' box that
    // lies at the pivot's fractions.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The rect's size less the size of the anchors' box.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    // The lower left and upper right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // In local space: the pivot is the origin.
    Rect rect() const;
    // Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Changes the size along one axis and keeps the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the axis to one edge of the parent, inset from it, with the given size.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

protected:
    void OnParentChanged(const Transform* previousParent, bool worldPositionStays) override;
    void OnPoseChanged() override;
    void OnChildrenChanged() override;
    void OnBehavioursChanged() override;

private:
    friend class LayoutRebuilder;
    friend class RaycastBounds;

    // A rect transform's rect in its own space; an empty rect at the origin otherwise.
    static Rect RectOf(const Transform* transform);
    Rect RectWithin(const Rect& parentRect) const;
    // Where, in the parent's space, an anchored position of zero puts the pivot.
    Vector2 AnchorReference(const Rect& parentRect) const;
    void PlaceAt(const Rect& parentRect, Vector2 anchoredPosition);
    // Applies a change of the own geometry, keeping the anchored position.
    template <class Change>
    void Reshape(Change&& change);
    void ChildrenFollow(const Rect& oldRect, const Rect& newRect);
    // The rect changed size or shape.
    void RectChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};

    RaycastBounds raycastBounds_;
    // Waiting in LayoutRebuilder's list of layouts to rebuild.
    bool layoutQueued_ = false;
};

}  // namespace engine
