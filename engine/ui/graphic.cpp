/*
 * Draws a plain graphic as one quad over its rect, with corners in the order lower left, upper
 * left, upper right, lower right, each paired with its texture coordinate; an object without a
 * rect transform adds nothing.
 */
#include "engine/ui/graphic.hpp"

#include "engine/object/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(&transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::PopulateQuads(std::vector<UiQuad>& out) {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr) return;
    const Rect r = rect->rect();
    out.push_back({{{{{r.XMin(), r.YMin()}, {0.0f, 0.0f}, color},
                     {{r.XMin(), r.YMax()}, {0.0f, 1.0f}, color},
                     {{r.XMax(), r.YMax()}, {1.0f, 1.0f}, color},
                     {{r.XMax(), r.YMin()}, {1.0f, 0.0f}, color}}}});
}

}  // namespace engine
