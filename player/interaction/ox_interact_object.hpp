#pragma once
// A ready-made interactable for scenes: it answers the contract from its
// authored fields, and interacting raises OnInteracted.

#include <string>

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "player/interaction/i_interactable.hpp"

namespace Ondravex::Interactable {

class OXInteractObject : public engine::Behaviour, public IInteractable {
public:
    std::string label = "Interact";
    engine::Ref<engine::Sprite> icon;
    bool interactable = true;
    engine::Event<> OnInteracted;
    std::string interactKey = "F";
    std::string sound = "Click";

    std::string Label() override { return label; }
    engine::Ref<engine::Sprite> Icon() override { return icon; }
    void OnInteract() override { OnInteracted.Invoke(); }
    bool Interactable() override { return interactable; }
    std::string BindingKey() override { return interactKey; }
    std::string ClickSound() override { return sound; }
};

}  // namespace Ondravex::Interactable
