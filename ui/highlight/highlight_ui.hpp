#pragma once
// The scene's tutorial overlay: it darkens the screen, moves a frame onto the
// control a step points at, and shows the step's message and continue button.
// One sequence uses it at a time, and its steps run as routines on it, so
// Menu (shown and hidden as a whole) must be a child, never this object.

#include <functional>
#include <memory>
#include <vector>

#include "core/easing.hpp"
#include "core/sequence_player.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "ui/highlight/targeted_highlight.hpp"

namespace Ondravex::UI::Highlight {

class Highlighter;

class HighlightUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Menu;
    // The frame moved onto each target.
    engine::Ref<engine::RectTransform> Highlighter;
    // Covers the frame.
    engine::Ref<engine::Button> HighlightButton;
    engine::Ref<engine::Button> ContinueButton;
    engine::Ref<engine::Text> MessageText;
    engine::Ref<engine::VerticalLayoutGroup> MessageGroup;
    // Seconds the frame takes to reach a target; 0 or less jumps.
    float LerpDuration = 1.0f;
    Easing LerpEase = Easing::CubicInOut;
    // UI units added to the target's longer side.
    float Padding = 10.0f;
    // Extra visuals shown with the overlay; a step can hide them as it ends.
    std::vector<engine::Ref<engine::GameObject>> HideableVisuals;

    // The sequence now using the overlay, or none.
    std::shared_ptr<::Ondravex::UI::Highlight::Highlighter> highlightSequence;
    // The running frame movement.
    Ondravex::SequencePlayer lerpPlayer;

    // Registers the overlay in Instance as HighlightUI.
    void Awake() override;
    void OnDestroy() override;

    // Takes the overlay for the sequence and shows it on top; false when
    // another sequence has it.
    bool Use(const std::shared_ptr<::Ondravex::UI::Highlight::Highlighter>& sequence);
    // Releases and hides the overlay; false when the sequence does not have it.
    bool UnUse(const std::shared_ptr<::Ondravex::UI::Highlight::Highlighter>& sequence);
    void Enable();
    void Disable();
    void ShowVisuals();
    void HideVisuals();
    // Moves the frame onto the target, a square around its longer side, and
    // calls onLerpReady once it is there.
    void SetHighlight(engine::RectTransform& targetRect, std::function<void()> onLerpReady);
    // Top puts the message group's column at the top, in reverse order.
    void SetMessagePosition(HighlightMessagePosition position);
    engine::RoutineHandle StartHighlight(engine::Routine routine);
};

}  // namespace Ondravex::UI::Highlight
