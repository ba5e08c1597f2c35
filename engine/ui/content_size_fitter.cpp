#include "engine/ui/content_size_fitter.hpp"

#include "engine/object/game_object.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void ContentSizeFitter::Fit() {
    RectTransform* own = rectTransform();
    if (own == nullptr) return;
    const LayoutGroup* group = nullptr;
    for (const LayoutGroup* candidate : gameObject().GetComponents<LayoutGroup>())
        if (candidate->isActiveAndEnabled()) group = candidate;
    if (group == nullptr) return;
    const Vector2 preferred = group->PreferredSize();
    if (horizontalFit_ == FitMode::PreferredSize)
        own->SetSizeWithCurrentAnchors(RectAxis::Horizontal, preferred.x);
    if (verticalFit_ == FitMode::PreferredSize)
        own->SetSizeWithCurrentAnchors(RectAxis::Vertical, preferred.y);
}

}  // namespace engine
