/*
 * Keeps a box and a graphics count per rect, worked out lazily. MarkStale climbs from a changed
 * rect setting flags; Refresh then goes down through active children first and merges their boxes,
 * carried into the rect's space, with the rect's own. Misses reads the stored result without
 * looking at the flag, so Refresh has to run before it. ToLocal is the inverse of ToParent, with
 * which the boxes are built, so the two must change together.
 */
#include "engine/ui/raycast_bounds.hpp"

#include <cmath>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/child_index.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// Below this many children, testing each one is as quick as a grid.
constexpr int kIndexedChildren = 16;

// Inclusive corners; empty while min is past max.
struct Box {
    // Reversed infinities make a new box empty and let the first added point become both corners
    // without a special case.
    Vector2 min{Mathf::Infinity, Mathf::Infinity};
    Vector2 max{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

    bool Empty() const { return min.x > max.x || min.y > max.y; }
    void Add(Vector2 point) {
        min = Vector2::Min(min, point);
        max = Vector2::Max(max, point);
    }
    void Add(const Box& other) {
        // Adding an empty box's infinite corners would stretch this one over the whole plane.
        if (other.Empty()) return;
        Add(other.min);
        Add(other.max);
    }
    // Boxes that don't overlap give a min past max, which Empty reports.
    Box Intersect(const Box& other) const {
        return {Vector2::Max(min, other.min), Vector2::Min(max, other.max)};
    }
    bool Finite() const {
        return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) &&
               std::isfinite(max.y);
    }
};

float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

// Cosine and sine of a turn about the screen axis.
Vector2 Turn(const Transform& transform) {
    const Quaternion q = transform.localRotation();
    // Double-angle formulas: for a turn by a about z, w is cos(a/2) and z is sin(a/2). A quarter
    // turn has both near 0.707 and gives (0, 1).
    return {q.w * q.w - q.z * q.z, 2.0f * q.w * q.z};
}

Vector2 ToParent(const Transform& transform, Vector2 local) {
    const Vector2 turn = Turn(transform);
    const Vector3 at = transform.localPosition();
    const Vector3 scale = transform.localScale();
    const Vector2 v(local.x * scale.x, local.y * scale.y);
    // Scale, then turn, then move; ToLocal undoes these in the opposite order.
    return {turn.x * v.x - turn.y * v.y + at.x, turn.y * v.x + turn.x * v.y + at.y};
}

// A box that holds in the parent's space: flat, and not squashed to a line.
bool Placeable(const Transform& transform) {
    const Vector3 scale = transform.localScale();
    return RaycastBounds::IsFlat(transform) && scale.x != 0.0f && scale.y != 0.0f;
}

// The child's box in its parent's space, widened a little, since the raycast
// maps the point down instead of the box up.
Box Placed(const Transform& child, Vector2 min, Vector2 max) {
    Box placed;
    // All four corners are needed, since after a turn any of them can be the outermost.
    for (Vector2 corner : {min, max, Vector2(min.x, max.y), Vector2(max.x, min.y)})
        placed.Add(ToParent(child, corner));
    const float reach = Mathf::Max(Mathf::Max(Mathf::Abs(placed.min.x), Mathf::Abs(placed.max.x)),
                                   Mathf::Max(Mathf::Abs(placed.min.y), Mathf::Abs(placed.max.y)));
    // Grows with the distance from the origin, as float rounding does: a reach of 1000 gives 0.001
    // + 0.01 = 0.011.
    const float margin = 1e-3f + reach * 1e-5f;
    return {placed.min - Vector2(margin, margin), placed.max + Vector2(margin, margin)};
}

Box RectBox(const RectTransform& rect) {
    const Rect r = rect.rect();
    Box box;
    box.Add(r.Min());
    box.Add(r.Max());
    return box;
}

// One list shared by all Refresh calls, so it may be filled only after the recursion into the
// children has finished.
std::vector<ChildIndex::Child>& Scratch() {
    static std::vector<ChildIndex::Child> children;
    return children;
}

}  // namespace

RaycastBounds::RaycastBounds() = default;

RaycastBounds::RaycastBounds(const RaycastBounds& /*other*/) {}

RaycastBounds& RaycastBounds::operator=(const RaycastBounds& /*other*/) {
    // The other fields keep their old values until the next Refresh, and an index already made is
    // kept for reuse.
    stale_ = true;
    return *this;
}

RaycastBounds::~RaycastBounds() = default;

bool RaycastBounds::IsFlat(const Transform& transform) {
    const Quaternion q = transform.localRotation();
    return q.x == 0.0f && q.y == 0.0f;
}

Vector2 RaycastBounds::ToLocal(const Transform& transform, Vector2 parentPoint) {
    const Vector2 turn = Turn(transform);
    const Vector3 at = transform.localPosition();
    const Vector3 scale = transform.localScale();
    const float dx = parentPoint.x - at.x;
    const float dy = parentPoint.y - at.y;
    return {SafeDivide(turn.x * dx + turn.y * dy, scale.x),
            SafeDivide(turn.x * dy - turn.y * dx, scale.y)};
}

void RaycastBounds::MarkStale(RectTransform& rect) {
    // A stale rect has stale rects above it already (or an inactive or plain
    // link between, which is told or never passed over), so the climb stops there.
    for (RectTransform* at = &rect; at != nullptr && !at->raycastBounds_.stale_;
         at = RectTransform::Of(at->parent()))
        at->raycastBounds_.stale_ = true;
}

bool RaycastBounds::Misses(Vector2 local) const {
    if (graphics_ == 0) return true;
    // Without a count the subtree can't be passed over even if a mask bounds it, because the
    // drawing order of what follows would be lost.
    if (graphics_ < 0 || !bounded_) return false;
    // Edges count as inside. Written as a negated inside test, so a NaN coordinate is a miss.
    return empty_ ||
           !(local.x >= min_.x && local.x <= max_.x && local.y >= min_.y && local.y <= max_.y);
}

const RaycastBounds& RaycastBounds::Refresh(RectTransform& rect) {
    RaycastBounds& bounds = rect.raycastBounds_;
    if (!bounds.stale_) return bounds;
    const int count = rect.childCount();
    // Children come first because the merge below reads their finished bounds. Inactive ones are
    // skipped and may stay stale; the merge doesn't read them either.
    for (int i = 0; i < count; ++i) {
        Transform& child = rect.GetChild(i);
        if (!child.gameObject().activeSelf()) continue;
        if (RectTransform* below = RectTransform::Of(&child)) Refresh(*below);
    }
    bounds.stale_ = false;

    const GameObject& object = rect.gameObject();
    int graphics = 0;
    bool masked = false;
    bool grouped = false;
    for (int i = 0; i < object.componentCount(); ++i) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(&object.GetComponentAt(i));
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
        if (dynamic_cast<const Graphic*>(behaviour) != nullptr) {
            ++graphics;
        } else if (dynamic_cast<const Mask*>(behaviour) != nullptr) {
            masked = true;
        } else if (dynamic_cast<const CanvasGroup*>(behaviour) != nullptr) {
            grouped = true;
        }
    }
    bounds.ownGraphics_ = graphics;
    bounds.filters_ = masked || grouped;
    Box box;
    if (graphics > 0) box = RectBox(rect);
    bool known = true;
    bool bounded = true;
    std::vector<ChildIndex::Child>& children = Scratch();
    children.clear();
    for (int i = 0; i < count; ++i) {
        Transform& child = rect.GetChild(i);
        ChildIndex::Child entry;
        const RectTransform* below = RectTransform::Of(&child);
        if (!child.gameObject().activeSelf()) {
            // Passed over by the raycast; nothing under it counts.
        } else if (below == nullptr) {
            // A plain transform keeps no bounds, so neither the count nor the extent of what lies
            // under it is known.
            known = false;
            bounded = false;
            entry.kind = ChildIndex::Kind::Anywhere;
        } else {
            const RaycastBounds& under = below->raycastBounds_;
            entry.graphics = under.graphics_;
            if (under.graphics_ < 0) {
                known = false;
            } else {
                graphics += under.graphics_;
            }
            // A box holds for a flat, unsquashed pose of finite numbers only.
            const bool nothing = under.graphics_ == 0 || (under.bounded_ && under.empty_);
            const bool placeable = !nothing && under.bounded_ && Placeable(child);
            // A child that can't be placed gets the default empty box, whose infinite corners fail
            // Finite below, so it ends up as Anywhere.
            const Box placed = placeable ? Placed(child, under.min_, under.max_) : Box{};
            if (nothing) {
                // Nothing there can be hit.
            } else if (placed.Finite()) {
                entry.kind = ChildIndex::Kind::Box;
                entry.min = placed.min;
                entry.max = placed.max;
                box.Add(placed);
            } else {
                bounded = false;
                entry.kind = ChildIndex::Kind::Anywhere;
            }
        }
        // Pushed for inactive and empty children too, so that an entry's position equals the
        // child's sibling index.
        children.push_back(entry);
    }
    // Nothing under a mask is hit outside its rect, whatever lies there.
    if (masked) {
        // The mask gives a box even when the content had none: the rect itself is then the limit.
        // The count is left alone, so it still includes graphics that were cut away.
        box = bounded ? box.Intersect(RectBox(rect)) : RectBox(rect);
        bounded = true;
    }

    bounds.graphics_ = known ? graphics : -1;
    bounds.bounded_ = bounded;
    bounds.empty_ = box.Empty();
    bounds.min_ = box.min;
    bounds.max_ = box.max;
    // With 15 children, or with an unknown count, index() returns null even if a grid was made
    // earlier.
    bounds.indexed_ = known && count >= kIndexedChildren;
    if (bounds.indexed_) {
        if (!bounds.index_) bounds.index_ = std::make_unique<ChildIndex>();
        bounds.index_->Build(children);
    }
    return bounds;
}

}  // namespace engine
