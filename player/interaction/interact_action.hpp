#pragma once
// One action registered on the interaction hub, made by the hub.

#include <functional>
#include <string>

#include "engine/object/ref.hpp"
#include "engine/ui/sprite.hpp"

class InteractButton;

namespace Ondravex::Interactable {

struct InteractAction {
    // The owner, compared by identity. Once it is destroyed the action counts
    // as withdrawn.
    engine::RefBase Key;
    // Tells several actions of one owner apart; "" when the caller gives none.
    std::string KeyID;
    std::string Label;
    engine::Ref<engine::Sprite> Icon;
    std::string BindingKey;
    // Played when it runs; "" plays nothing.
    std::string Sound;
    // May be empty: the action still plays its sound and is withdrawn.
    std::function<void()> Action;
    // Withdrawn when it runs.
    bool AutoRemove = true;
    // The prompt that registered it; unset for actions registered by code.
    engine::Ref<InteractButton> Button;
};

}  // namespace Ondravex::Interactable
