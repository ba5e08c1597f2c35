/*
 * Looks up the preferred size along one axis and writes it to the object's own rect, leaving the
 * rect alone if the axis is unconstrained or no size comes back.
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/object/game_object.hpp"
#include "engine/ui/layout_group.hpp"

namespace engine {

void ContentSizeFitter::Fit(RectAxis axis) {
    RectTransform* own = rectTransform();
    if (own == nullptr) return;
    const FitMode fit = axis == RectAxis::Horizontal ? horizontalFit_ : verticalFit_;
    if (fit != FitMode::PreferredSize) return;
    if (const std::optional<float> preferred = LayoutGroup::PreferredSizeOf(gameObject(), axis))
        own->SetSizeWithCurrentAnchors(axis, *preferred);
}

}  // namespace engine
