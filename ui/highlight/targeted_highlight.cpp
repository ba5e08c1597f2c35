/*
 * Turns each kind of control into a rectangle to frame and a click event to listen to. A rectangle
 * or button passed directly is stored when the step is built, while slots, prompts, hold buttons
 * and button getters store lambdas that look the control up on every call. Lambdas over a view
 * capture an engine::Ref, so a view destroyed in between yields a null rectangle or an empty
 * ClickEventRef.
 */
#include "ui/highlight/targeted_highlight.hpp"

#include "engine/object/game_object.hpp"
#include "player/interaction/interact_button.hpp"
#include "player/ui_virtual_hold_button.hpp"
#include "storage/storage_slot.hpp"

namespace Ondravex::UI::Highlight {

namespace {

// Gives null when the control's transform is not a RectTransform, so even a live control can end
// up without a rectangle.
engine::RectTransform* RectOf(const engine::Component& control) {
    return dynamic_cast<engine::RectTransform*>(&control.transform());
}

}  // namespace

TargetedHighlight::TargetedHighlight(engine::RectTransform* targetRect) : TargetRect(targetRect) {}

TargetedHighlight::TargetedHighlight(ClickGetter funcOnClickButton, RectGetter funcTargetRect)
    : FuncTargetRect(std::move(funcTargetRect)), FuncOnClickButton(std::move(funcOnClickButton)) {}

TargetedHighlight::TargetedHighlight(engine::Button* button) {
    if (button == nullptr) return;
    TargetRect = RectOf(*button);
    OnClickButton = ClickEventRef(*button, button->onClick);
}

TargetedHighlight::TargetedHighlight(int customStyle) : CustomStyle(customStyle) {}

TargetedHighlight::TargetedHighlight(Predicate waitUntil) : WaitUntill(std::move(waitUntil)) {}

TargetedHighlight::TargetedHighlight(Storage::StorageSlot* slot) {
    const engine::Ref<Storage::StorageSlot> view = slot;
    FuncTargetRect = [view]() -> engine::RectTransform* {
        return view ? RectOf(*view.Get()) : nullptr;
    };
    FuncOnClickButton = [view] {
        Storage::StorageSlot* live = view.Get();
        return live != nullptr ? ClickEventRef(*live, live->OnClickEvent) : ClickEventRef();
    };
}

TargetedHighlight::TargetedHighlight(::InteractButton* prompt) {
    const engine::Ref<::InteractButton> view = prompt;
    FuncTargetRect = [view]() -> engine::RectTransform* {
        const ::InteractButton* live = view.Get();
        // A live prompt with no button below it has no rectangle, yet the click getter still
        // answers the prompt's own OnClick.
        const engine::Button* button =
            live != nullptr ? live->GetComponentInChildren<engine::Button>() : nullptr;
        return button != nullptr ? RectOf(*button) : nullptr;
    };
    FuncOnClickButton = [view] {
        ::InteractButton* live = view.Get();
        return live != nullptr ? ClickEventRef(*live, live->OnClick) : ClickEventRef();
    };
}

TargetedHighlight::TargetedHighlight(PlayerController::UI::UIVirtualHoldButton* holdButton) {
    const engine::Ref<PlayerController::UI::UIVirtualHoldButton> button = holdButton;
    // FuncOnClickButton stays empty here, so such a step carries no click event.
    FuncTargetRect = [button]() -> engine::RectTransform* {
        return button ? RectOf(*button.Get()) : nullptr;
    };
}

// Both lambdas hold their own copy of the getter and call it separately, so it must bear repeated
// calls. An empty getter counts as no button, since calling it would throw std::bad_function_call.
void TargetedHighlight::FromButtonGetter(const ButtonGetter& button) {
    FuncTargetRect = [button]() -> engine::RectTransform* {
        engine::Button* live = button ? button() : nullptr;
        return live != nullptr ? RectOf(*live) : nullptr;
    };
    FuncOnClickButton = [button] {
        engine::Button* live = button ? button() : nullptr;
        return live != nullptr ? ClickEventRef(*live, live->onClick) : ClickEventRef();
    };
}

}  // namespace Ondravex::UI::Highlight
