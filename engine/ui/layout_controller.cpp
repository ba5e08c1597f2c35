/*
 * Turns enabling, disabling and setting changes into marks on LayoutRebuilder; no layout is
 * computed here. Each path looks up the object's RectTransform first and marks nothing without
 * one.
 */
#include "engine/ui/layout_controller.hpp"

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

RectTransform* LayoutController::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void LayoutController::OnEnable() {
    RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        Log::Error("Layout needs a RectTransform: make the object with GameObject::CreateUI", this);
        return;
    }
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutController::OnDisable() {
    // The layout above may have asked this one for its preferred size.
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutController::SetDirty() {
    RectTransform* rect = rectTransform();
    // A setting changed while disabled needs no mark, because OnEnable marks the rect when the
    // controller comes back.
    if (rect != nullptr && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
