#include "engine/ui/layout_rebuilder.hpp"

#include "engine/object/game_object.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

template <class Fn>
void ForEachLive(GameObject& object, Fn&& fn) {
    for (int i = 0; i < object.componentCount(); ++i) {
        auto* controller = dynamic_cast<LayoutController*>(&object.GetComponentAt(i));
        if (controller != nullptr && controller->isActiveAndEnabled()) fn(*controller);
    }
}

bool HasLiveController(GameObject& object) {
    bool found = false;
    ForEachLive(object, [&](LayoutController&) { found = true; });
    return found;
}

template <class Fn>
void ForEachActiveChild(Transform& parent, Fn&& fn) {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform& child = parent.GetChild(i);
        if (child.gameObject().activeSelf()) fn(child);
    }
}

void FitPass(Transform& at) {
    ForEachActiveChild(at, [](Transform& child) { FitPass(child); });
    ForEachLive(at.gameObject(), [](LayoutController& c) {
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(&c)) fitter->Fit();
    });
}

void ArrangePass(Transform& at) {
    ForEachLive(at.gameObject(), [](LayoutController& c) {
        if (auto* group = dynamic_cast<LayoutGroup*>(&c)) group->Arrange();
    });
    ForEachActiveChild(at, [](Transform& child) { ArrangePass(child); });
}

}  // namespace

void LayoutRebuilder::Settle(Transform& at) {
    ForEachLive(at.gameObject(), [](LayoutController& c) { c.fingerprint_ = c.Fingerprint(); });
    ForEachActiveChild(at, [](Transform& child) { Settle(child); });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy()) return;
    FitPass(rect);
    ArrangePass(rect);
    Settle(rect);
}

void LayoutRebuilder::RebuildAround(RectTransform& rect) {
    RectTransform* top = &rect;
    while (auto* above = dynamic_cast<RectTransform*>(top->parent())) {
        if (!HasLiveController(above->gameObject())) break;
        top = above;
    }
    ForceRebuildLayoutImmediate(*top);
}

}  // namespace engine
