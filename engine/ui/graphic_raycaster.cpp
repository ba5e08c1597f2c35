#include "engine/ui/graphic_raycaster.hpp"

#include <algorithm>
#include <optional>

#include "engine/object/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/child_index.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/raycast_bounds.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_transform_utility.hpp"

namespace engine {

namespace {

struct Walk {
    Vector2 point;
    Canvas* canvas = nullptr;
    // Graphics met so far in drawing order, hit or not.
    int depth = 0;
    std::vector<RaycastResult>* out = nullptr;
};

// The screen point in the space of the transform, down its chain of parents;
// false once a pose is turned out of the screen plane.
bool ToSpaceOf(const Transform* transform, Vector2& point) {
    if (transform == nullptr) return true;
    if (!ToSpaceOf(transform->parent(), point) || !RaycastBounds::IsFlat(*transform)) return false;
    point = RaycastBounds::ToLocal(*transform, point);
    return true;
}

// Where the pointer meets the rect, in its own space: `local` on a flat
// chain, else along the ray.
std::optional<Vector2> PointOn(const RectTransform& rect, bool flat, Vector2 local,
                               const Walk& walk) {
    if (flat) return local;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, walk.point);
}

// `above` is the point in the parent's space, meaningful on a flat chain only.
void Visit(GameObject& object, Vector2 above, bool flat, bool blocked, bool clipped, Walk& walk) {
    if (!object.activeSelf()) return;
    Transform& transform = object.transform();
    flat = flat && RaycastBounds::IsFlat(transform);
    const Vector2 local = flat ? RaycastBounds::ToLocal(transform, above) : Vector2::zero;
    RectTransform* rect = RectTransform::Of(&transform);
    const RaycastBounds* bounds = nullptr;
    if (flat && rect != nullptr) {
        bounds = &RaycastBounds::Refresh(*rect);
        if (bounds->Misses(local)) {
            walk.depth += bounds->graphics();
            return;
        }
    }

    // Groups and masks apply to the graphic on their own object too. The
    // first component is the transform, which is neither.
    const bool filters = bounds == nullptr || bounds->filters();
    for (int i = 1; filters && i < object.componentCount(); ++i) {
        Component& c = object.GetComponentAt(i);
        if (const auto* group = dynamic_cast<const CanvasGroup*>(&c);
            group != nullptr && group->isActiveAndEnabled()) {
            blocked = group->ignoreParentGroups ? !group->blocksRaycasts
                                                : blocked || !group->blocksRaycasts;
        } else if (const auto* mask = dynamic_cast<const Mask*>(&c);
                   mask != nullptr && mask->isActiveAndEnabled() && !clipped) {
            const auto at = rect != nullptr ? PointOn(*rect, flat, local, walk) : std::nullopt;
            clipped = rect != nullptr && !(at && rect->rect().Contains(*at));
        }
    }
    int drawn = bounds != nullptr ? bounds->ownGraphics() : object.componentCount();
    for (int i = 1; drawn > 0 && i < object.componentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&object.GetComponentAt(i));
        if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
        --drawn;
        const int depth = walk.depth++;
        if (blocked || clipped || !graphic->raycastTarget || rect == nullptr) continue;
        const auto at = PointOn(*rect, flat, local, walk);
        if (!at || !rect->rect().Contains(*at)) continue;
        walk.out->push_back({.gameObject = &object,
                             .graphic = graphic,
                             .canvas = walk.canvas,
                             .sortingOrder = walk.canvas->sortingOrder,
                             .depth = depth,
                             .screenPosition = walk.point,
                             .worldPosition = rect->TransformPoint(Vector3(*at))});
    }

    if (const ChildIndex* index = bounds != nullptr ? bounds->index() : nullptr) {
        // Children away from the point are passed over with their graphics.
        const int first = walk.depth;
        index->ForEachAt(local, [&](int child) {
            walk.depth = first + index->GraphicsBefore(child);
            Visit(transform.GetChild(child).gameObject(), local, flat, blocked, clipped, walk);
        });
        walk.depth = first + index->GraphicsBefore(transform.childCount());
        return;
    }
    for (int i = 0; i < transform.childCount(); ++i)
        Visit(transform.GetChild(i).gameObject(), local, flat, blocked, clipped, walk);
}

}  // namespace

void GraphicRaycaster::Raycast(Canvas& canvas, Vector2 screenPoint,
                               std::vector<RaycastResult>& out) {
    const std::size_t first = out.size();
    GameObject& root = canvas.gameObject();
    Vector2 above = screenPoint;
    const bool flat = ToSpaceOf(root.transform().parent(), above);
    Walk walk{.point = screenPoint, .canvas = &canvas, .depth = 0, .out = &out};
    Visit(root, above, flat, false, false, walk);
    // Hits came in drawing order; the topmost is drawn last.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

}  // namespace engine
