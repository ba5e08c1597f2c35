#include "engine/ui/layout_controller.hpp"

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

LayoutController::LayoutController(const LayoutController& other) : Behaviour(other) {}

RectTransform* LayoutController::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void LayoutController::OnEnable() {
    if (rectTransform() == nullptr)
        Log::Error("Layout needs a RectTransform: make the object with GameObject::CreateUI", this);
    fingerprint_ = 0;
}

void LayoutController::LateUpdate() {
    RectTransform* rect = rectTransform();
    if (rect != nullptr && Fingerprint() != fingerprint_) LayoutRebuilder::RebuildAround(*rect);
}

uint64_t LayoutController::Fingerprint() const {
    LayoutHash hash;
    AddSettings(hash);
    const Transform& own = transform();
    if (const RectTransform* rect = rectTransform()) hash.Add(rect->rect().Size());
    for (int i = 0; i < own.childCount(); ++i) {
        const Transform& child = own.GetChild(i);
        hash.Add((static_cast<uint64_t>(child.Slot()) << 32) | child.Serial());
        hash.Add(static_cast<uint64_t>(child.gameObject().activeSelf()));
        if (const auto* rect = dynamic_cast<const RectTransform*>(&child)) {
            hash.Add(rect->rect().Size());
            hash.Add(rect->pivot());
        }
    }
    return hash.value() | 1u;
}

}  // namespace engine
