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
    if (horizontalFit == FitMode::PreferredSize)
        own->SetSizeWithCurrentAnchors(RectAxis::Horizontal, preferred.x);
    if (verticalFit == FitMode::PreferredSize)
        own->SetSizeWithCurrentAnchors(RectAxis::Vertical, preferred.y);
}

void ContentSizeFitter::AddSettings(LayoutHash& hash) const {
    hash.Add(static_cast<uint64_t>(horizontalFit));
    hash.Add(static_cast<uint64_t>(verticalFit) << 8);
}

}  // namespace engine
