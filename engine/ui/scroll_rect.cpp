/*
 * Turns the place of the content within the view into a fraction for each axis, and moves the
 * content to match a given fraction. Reading and writing both measure the two rects afresh in the
 * view's space through BoundsAlong, so no scroll position is stored. Without a view or content,
 * reads give 0 and writes do nothing.
 */
#include "engine/ui/scroll_rect.hpp"

#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

struct AxisBounds {
    float viewMin = 0.0f;
    float viewSize = 0.0f;
    float contentMin = 0.0f;
    float contentSize = 0.0f;
};

// Both rects along one axis, in the view's space.
AxisBounds BoundsAlong(const RectTransform& view, const RectTransform& content, int axis) {
    const Rect viewRect = view.rect();
    float low = Mathf::Infinity;
    float high = Mathf::NegativeInfinity;
    // All four corners are taken, since content turned against the view can have its extremes at
    // any of them.
    for (const Vector3& corner : content.GetWorldCorners()) {
        const Vector3 local = view.InverseTransformPoint(corner);
        const float at = axis == 0 ? local.x : local.y;
        low = Mathf::Min(low, at);
        high = Mathf::Max(high, at);
    }
    return {.viewMin = axis == 0 ? viewRect.XMin() : viewRect.YMin(),
            .viewSize = axis == 0 ? viewRect.width : viewRect.height,
            .contentMin = low,
            .contentSize = high - low};
}

}  // namespace

const RectTransform* ScrollRect::View() const {
    if (const RectTransform* set = viewport.Get()) return set;
    return dynamic_cast<const RectTransform*>(&transform());
}

float ScrollRect::NormalizedPosition(int axis) const {
    const RectTransform* view = View();
    const RectTransform* moved = content.Get();
    if (view == nullptr || moved == nullptr) return 0.0f;
    const AxisBounds b = BoundsAlong(*view, *moved, axis);
    const float hidden = b.contentSize - b.viewSize;
    if (hidden <= 0.0f) return b.viewMin > b.contentMin ? 1.0f : 0.0f;
    // A view from 0 to 100 over content from -50 to 250 hides 200, so this reads 50 / 200 = 0.25.
    return (b.viewMin - b.contentMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float position, int axis) {
    const RectTransform* view = View();
    RectTransform* moved = content.Get();
    if (view == nullptr || moved == nullptr) return;
    const AxisBounds b = BoundsAlong(*view, *moved, axis);
    // The inverse of NormalizedPosition. In that example a position of 0.5 gives 0 - 100 + 50 =
    // -50, so the content then starts at -100. Positions outside 0 to 1 are not clamped.
    const float shift = b.viewMin - position * (b.contentSize - b.viewSize) - b.contentMin;
    const Vector3 step = axis == 0 ? Vector3(shift, 0.0f) : Vector3(0.0f, shift);
    moved->SetPosition(moved->position() + view->TransformVector(step));
}

}  // namespace engine
