#include "engine/ui/layout_rebuilder.hpp"

#include <deque>

#include "engine/app/startup_hooks.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

struct Marks {
    // Each entry stays where it was put: a Ref that is never copied cannot be
    // caught up in an Instantiate remapping the Refs it copies.
    std::deque<Ref<RectTransform>> queue;
    // The rect being laid out now; what it changes under itself is its own business.
    const RectTransform* rebuilding = nullptr;
};

Marks& State() {
    static Marks marks;
    return marks;
}

const StaticReset kReset([] {
    State().queue.clear();
    State().rebuilding = nullptr;
});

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

void FitPass(Transform& at, RectAxis axis) {
    ForEachActiveChild(at, [axis](Transform& child) { FitPass(child, axis); });
    ForEachLive(at.gameObject(), [axis](LayoutController& c) {
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(&c)) fitter->Fit(axis);
    });
}

void ArrangePass(Transform& at, RectAxis axis) {
    ForEachLive(at.gameObject(), [axis](LayoutController& c) {
        if (auto* group = dynamic_cast<LayoutGroup*>(&c)) group->Arrange(axis);
    });
    ForEachActiveChild(at, [axis](Transform& child) { ArrangePass(child, axis); });
}

bool Inside(const RectTransform& rect, const RectTransform* subtree) {
    return subtree != nullptr && rect.IsChildOf(*subtree);
}

}  // namespace

void LayoutRebuilder::Settle(Transform& at) {
    if (RectTransform* rect = RectTransform::Of(&at)) rect->layoutQueued_ = false;
    ForEachActiveChild(at, [](Transform& child) { Settle(child); });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy()) return;
    Marks& marks = State();
    const RectTransform* outer = marks.rebuilding;
    marks.rebuilding = &rect;
    // Widths first: a text's preferred height depends on the width it is given.
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        FitPass(rect, axis);
        ArrangePass(rect, axis);
    }
    Settle(rect);
    marks.rebuilding = outer;
}

void LayoutRebuilder::RebuildAround(RectTransform& rect) {
    RectTransform* top = &rect;
    while (RectTransform* above = RectTransform::Of(top->parent())) {
        if (!HasLiveController(above->gameObject())) break;
        top = above;
    }
    ForceRebuildLayoutImmediate(*top);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    Marks& marks = State();
    // Below the rect being laid out, both candidates lie inside it: done at once.
    if (marks.rebuilding != nullptr && &rect != marks.rebuilding && Inside(rect, marks.rebuilding))
        return;
    // The parent's layout reads this rect's size and its place among the
    // children, so the parent's layout, when there is one, covers both.
    RectTransform* target = nullptr;
    if (RectTransform* above = RectTransform::Of(rect.parent());
        above != nullptr && HasLiveController(above->gameObject())) {
        target = above;
    } else if (HasLiveController(rect.gameObject())) {
        target = &rect;
    }
    if (target == nullptr || target->layoutQueued_ || Inside(*target, marks.rebuilding)) return;
    target->layoutQueued_ = true;
    marks.queue.emplace_back(target);
}

void LayoutRebuilder::RebuildMarked() {
    Marks& marks = State();
    // Indexed, so that an entry added on the way would be reached too.
    for (std::size_t i = 0; i < marks.queue.size(); ++i) {
        RectTransform* rect = marks.queue[i].Get();
        // Settled already when a rebuild earlier in the list covered it.
        if (rect == nullptr || !rect->layoutQueued_) continue;
        rect->layoutQueued_ = false;
        if (HasLiveController(rect->gameObject())) RebuildAround(*rect);
    }
    marks.queue.clear();
}

}  // namespace engine
