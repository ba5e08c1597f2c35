/*
 * Lends the overlay to one sequence at a time and moves its frame. highlightSequence acts as the
 * lock: Use takes it and shows the menu, and UnUse releases it for the same sequence alone.
 * SetHighlight animates the frame's position and size together and reports arrival through its
 * callback; the playing step waits for that report, so the early returns make the call too.
 */
#include "ui/highlight/highlight_ui.hpp"

#include <algorithm>
#include <utility>

#include "core/instance.hpp"
#include "core/sequence.hpp"
#include "engine/math/mathf.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform_utility.hpp"

namespace Ondravex::UI::Highlight {

namespace {

// Goes through the anchors, so the size comes out as given even when the anchors are stretched.
void SetSize(engine::RectTransform& rect, engine::Vector2 size) {
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y);
}

}  // namespace

void HighlightUI::Awake() {
    Instance::Set<HighlightUI>(*this);
}

void HighlightUI::OnDestroy() {
    lerpPlayer.Stop();
}

bool HighlightUI::Use(const std::shared_ptr<::Ondravex::UI::Highlight::Highlighter>& sequence) {
    // Refuses even the sequence that already holds the overlay.
    if (highlightSequence) return false;
    transform().SetAsLastSibling();
    highlightSequence = sequence;
    // An earlier sequence may have left these hidden through HideVisuals.
    ShowVisuals();
    Enable();
    return true;
}

bool HighlightUI::UnUse(const std::shared_ptr<::Ondravex::UI::Highlight::Highlighter>& sequence) {
    // A sequence cannot release the overlay while another one holds it, and a second release just
    // returns false.
    if (!highlightSequence || highlightSequence != sequence) return false;
    highlightSequence.reset();
    Disable();
    return true;
}

void HighlightUI::Enable() {
    if (engine::GameObject* root = Menu.Get()) root->SetActive(true);
}

void HighlightUI::Disable() {
    if (engine::GameObject* root = Menu.Get()) root->SetActive(false);
}

void HighlightUI::ShowVisuals() {
    for (const engine::Ref<engine::GameObject>& visual : HideableVisuals)
        if (visual) visual->SetActive(true);
}

void HighlightUI::HideVisuals() {
    for (const engine::Ref<engine::GameObject>& visual : HideableVisuals)
        if (visual) visual->SetActive(false);
}

void HighlightUI::SetHighlight(engine::RectTransform& targetRect,
                               std::function<void()> onLerpReady) {
    // A new target replaces a movement still under way; otherwise two would write the frame's
    // position and size.
    lerpPlayer.Stop();
    engine::RectTransform* frame = Highlighter.Get();
    if (frame == nullptr) {
        if (onLerpReady) onLerpReady();
        return;
    }
    // A position is where the pivot lies, so the frame takes over the target's pivot before the
    // two positions are matched.
    frame->SetPivot(targetRect.pivot());
    const engine::Rect snapped = engine::RectTransformUtility::PixelAdjustRect(
        targetRect, targetRect.GetComponentInParent<engine::Canvas>());
    // A 120 by 40 target with Padding 10 gives a square with sides of 130.
    const float side = std::max(snapped.width, snapped.height) + Padding;
    // The jump lands where the movement would end: on the target's own position.
    const engine::Vector3 endPosition = targetRect.position();
    const engine::Vector2 endSize(side, side);
    if (LerpDuration <= 0.0f) {
        frame->SetPosition(endPosition);
        SetSize(*frame, endSize);
        if (onLerpReady) onLerpReady();
        return;
    }
    // The movement starts from wherever the frame is now, so one that was cut short continues
    // without a jump.
    const engine::Vector3 startPosition = frame->position();
    const engine::Vector2 startSize = frame->rect().Size();
    // The frame may be destroyed during the movement, so the callback keeps a reference it can
    // test, not the raw pointer.
    const engine::Ref<engine::RectTransform> moving = frame;
    lerpPlayer = Sequence::Start(
        *this, LerpDuration, LerpEase,
        [moving, startPosition, endPosition, startSize, endSize](float t) {
            engine::RectTransform* live = moving.Get();
            if (live == nullptr) return;
            // Keeps an eased value outside 0 to 1 from carrying the frame past the target.
            const float progress = engine::Mathf::Clamp01(t);
            live->SetPosition(engine::Vector3::Lerp(startPosition, endPosition, progress));
            SetSize(*live, engine::Vector2::Lerp(startSize, endSize, progress));
        },
        std::move(onLerpReady));
}

void HighlightUI::SetMessagePosition(HighlightMessagePosition position) {
    engine::VerticalLayoutGroup* group = MessageGroup.Get();
    if (group == nullptr) return;
    switch (position) {
        case HighlightMessagePosition::Top:
            group->SetChildAlignment(engine::TextAnchor::UpperCenter);
            group->SetReverseArrangement(true);
            break;
        case HighlightMessagePosition::Bottom:
            group->SetChildAlignment(engine::TextAnchor::LowerCenter);
            group->SetReverseArrangement(false);
            break;
    }
}

engine::RoutineHandle HighlightUI::StartHighlight(engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

}  // namespace Ondravex::UI::Highlight
