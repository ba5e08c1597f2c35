#pragma once
// What the pointer can hit under one rect, kept between raycasts so that a
// raycast passes over every subtree that lies away from the point: a box, in
// the rect's own space, around every enabled graphic under it (cut down to
// the rect by a mask), the count of those graphics (to keep drawing order
// when they are passed over), and a grid over many children.
//
// It is worked out again on the next raycast after the rect hears of a
// change under it: a pose, a rect, the children, or a behaviour being
// enabled or disabled. Raycast targets and canvas groups are left out of the
// box, so changing them needs nothing worked out again.
//
// The boxes hold for poses seen straight down the screen axis (turned about
// it only, not squashed flat). A subtree with any other pose, or with a plain
// transform in it, is never passed over.

#include <memory>

#include "engine/math/vector2.hpp"

namespace engine {

class ChildIndex;
class RectTransform;
class Transform;

class RaycastBounds {
public:
    RaycastBounds();
    // A copy belongs to another rect and works itself out anew.
    RaycastBounds(const RaycastBounds& other);
    RaycastBounds& operator=(const RaycastBounds& other);
    ~RaycastBounds();

    // What lies under the rect, or the rect itself, changed; the rects above it are told too.
    static void MarkStale(RectTransform& rect);
    // Brings the rect's bounds, and every stale one under it, up to date.
    static const RaycastBounds& Refresh(RectTransform& rect);

    // True when nothing under the rect can be hit at this point of its own space.
    bool Misses(Vector2 local) const;
    // Enabled graphics in the subtree; -1 when unknown (a plain transform in it).
    int graphics() const { return graphics_; }
    // Enabled graphics on the rect's own object.
    int ownGraphics() const { return ownGraphics_; }
    // Whether an enabled canvas group or mask sits on the rect's own object.
    bool filters() const { return filters_; }
    // The grid over the children; null when there are too few to need one.
    const ChildIndex* index() const { return indexed_ ? index_.get() : nullptr; }

    // Whether the pose is seen straight down the screen axis, so that a
    // screen point maps to the transform's space in two dimensions.
    static bool IsFlat(const Transform& transform);
    // A point of the parent's plane in the transform's own space, for a flat pose.
    static Vector2 ToLocal(const Transform& transform, Vector2 parentPoint);

private:
    bool stale_ = true;
    // False when no box holds what is under the rect.
    bool bounded_ = false;
    bool empty_ = true;
    int graphics_ = 0;
    int ownGraphics_ = 0;
    bool filters_ = false;
    Vector2 min_;
    Vector2 max_;
    bool indexed_ = false;
    // Kept once made, so that rebuilding it allocates nothing.
    std::unique_ptr<ChildIndex> index_;
};

}  // namespace engine
