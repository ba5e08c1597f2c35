/*
 * Finds where a screen point falls on a rect and whether it lies inside, and snaps a rect's
 * corners to whole pixels. World x and y are taken as screen pixels throughout.
 */
#include "engine/ui/rect_transform_utility.hpp"

#include <cmath>

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2.
float NearestPixel(float value) {
    return std::floor(value + 0.5f);
}

}  // namespace

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(
    const RectTransform& rect, Vector2 screenPoint) {
    // An overlay is seen straight along +Z, so the pointer is a ray down the Z axis.
    const Vector3 normal = rect.forward();
    const Vector3 origin(screenPoint);
    const float facing = normal.z;
    if (Mathf::Abs(facing) < 1e-6f) return std::nullopt;
    // How far along Z the ray meets the plane; the check above keeps the divisor away from zero.
    // An unturned rect at z = 5 gives 5.
    const float along = Vector3::Dot(rect.position() - origin, normal) / facing;
    const Vector3 local = rect.InverseTransformPoint(origin + Vector3::forward * along);
    return Vector2(local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    return local && rect.rect().Contains(*local);
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform& rect, const Canvas* canvas) {
    const Rect local = rect.rect();
    if (canvas == nullptr || canvas->scaleFactor() == 0.0f) return local;
    auto snap = [&](Vector2 corner) {
        const Vector3 world = rect.TransformPoint(Vector3(corner));
        return Vector2(
            rect.InverseTransformPoint({NearestPixel(world.x), NearestPixel(world.y), world.z}));
    };
    const Vector2 a = snap(local.Min());
    const Vector2 b = snap(local.Max());
    // Snapping a turned rect can swap the order of the corners in local space; sorting them keeps
    // the width and height from going negative.
    return Rect::MinMaxRect(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x),
                            Mathf::Max(a.y, b.y));
}

}  // namespace engine
