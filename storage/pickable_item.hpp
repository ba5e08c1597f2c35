#pragma once
// A stack lying in the world after it was dropped out of a storage. The
// interaction hub offers picking it up; the pick-up puts the stack into the
// backpack and removes this object, or, when the backpack cannot take it
// all, leaves it lying.

#include <cstdint>
#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/sprite.hpp"
#include "player/interaction/i_interactable.hpp"
#include "storage/item_ref.hpp"

namespace Ondravex::Storage {

class PickableItem : public engine::Behaviour, public Ondravex::Interactable::IInteractable {
public:
    std::string Label() override { return InteractLabel; }
    // InteractIcon, or the hub's icon under "Pickup" when none is set.
    engine::Ref<engine::Sprite> Icon() override;
    // Pickup.
    void OnInteract() override;
    bool Interactable() override { return IsInteractable; }
    std::string BindingKey() override { return InteractBinding; }
    std::string ClickSound() override { return InteractSound; }
    // Into the registered backpack; the object goes only when all of it fit.
    virtual void Pickup();

    ItemRef item;
    int32_t itemCount = 1;
    engine::Ref<engine::Sprite> InteractIcon;
    std::string InteractLabel = "Pickup";
    std::string InteractBinding = "F";
    std::string InteractSound = "Click";
    bool IsInteractable = true;
};

}  // namespace Ondravex::Storage
