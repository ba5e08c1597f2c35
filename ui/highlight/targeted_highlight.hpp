#pragma once
// A tutorial step that frames one control of the UI: what to frame, how the
// step ends (a click on the control, a click on the continue button, or some
// seconds), and the message shown beside it. Controls convert into steps:
// a rectangle, a button, a storage slot, getters of these resolved when the
// step plays, or a whole number for a step without a target.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/event/event.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/highlight/highlight_sequence_item.hpp"

class InteractButton;

namespace Ondravex::Storage {
class StorageSlot;
}
namespace Ondravex::PlayerController::UI {
class UIVirtualHoldButton;
}

namespace Ondravex::UI::Highlight {

enum class HighlightAction : std::int32_t { Wait = 0, ClickOnHighlight = 1, ClickContinue = 2 };

enum class HighlightMessagePosition : std::int32_t { Bottom = 0, Top = 1 };

// A control's click event held together with the object that owns it, so
// it reads as none once that object is gone.
class ClickEventRef {
public:
    ClickEventRef() = default;
    ClickEventRef(const engine::Object& owner, engine::Event<>& event)
        : owner_(&owner), event_(&event) {}

    engine::Event<>* Get() const { return owner_.IsAlive() ? event_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::RefBase owner_;
    engine::Event<>* event_ = nullptr;
};

// Anything callable that answers a T: a lambda converts into a target as it
// stands, with no std::function in between.
template <class F, class T>
concept GetterOf = std::is_invocable_r_v<T, F&>;

class TargetedHighlight : public HighlightSequenceItem {
public:
    using RectGetter = std::function<engine::RectTransform*()>;
    using ClickGetter = std::function<ClickEventRef()>;
    using ButtonGetter = std::function<engine::Button*()>;

    TargetedHighlight() = default;
    TargetedHighlight(engine::RectTransform* targetRect);
    template <GetterOf<engine::RectTransform*> Getter>
    TargetedHighlight(Getter funcTargetRect) : FuncTargetRect(std::move(funcTargetRect)) {}
    TargetedHighlight(ClickGetter funcOnClickButton, RectGetter funcTargetRect);
    // Its click event and rectangle; a missing button gives neither.
    TargetedHighlight(engine::Button* button);
    // Both taken from the button the getter answers when the step plays.
    template <GetterOf<engine::Button*> Getter>
    TargetedHighlight(Getter button) {
        FromButtonGetter(ButtonGetter(std::move(button)));
    }
    // A step without a target in that style: 0 is the dark background alone.
    TargetedHighlight(int customStyle);
    // Kept in WaitUntill only, so the step has no target. Explicit, so that a
    // getter answering a pointer is never read as a condition.
    explicit TargetedHighlight(Predicate waitUntil);
    // The slot view's rectangle and click event, looked up when the step plays.
    TargetedHighlight(Storage::StorageSlot* slot);
    // The prompt's click event and the rectangle of the first button on it or
    // below it, looked up when the step plays.
    TargetedHighlight(::InteractButton* prompt);
    // The on-screen hold button's own rectangle, looked up when the step plays.
    TargetedHighlight(PlayerController::UI::UIVirtualHoldButton* holdButton);

    engine::Ref<engine::RectTransform> TargetRect;
    ClickEventRef OnClickButton;
    HighlightAction ActionType = HighlightAction::Wait;
    // Seconds a Wait step lasts.
    float WaitDelay = 5.0f;
    // A backslash followed by n starts a new line.
    std::string HighlightMessage;
    // -1 frames the target; 0 shows the dark background alone; other values
    // need a target and then frame it as -1 does.
    int CustomStyle = -1;
    // Hide the overlay's extra visuals when the step ends.
    bool ClearVisualOnEnd = false;
    // Hide the overlay when the step ends, until the next framed step.
    bool DisableOnEnd = false;
    // Read by nothing.
    Predicate WaitUntill;
    RectGetter FuncTargetRect;
    ClickGetter FuncOnClickButton;
    HighlightMessagePosition MessagePosition = HighlightMessagePosition::Bottom;

private:
    void FromButtonGetter(const ButtonGetter& button);
};

}  // namespace Ondravex::UI::Highlight
