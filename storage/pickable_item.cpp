/*
 * Lets the player take a dropped stack through the interaction interface: OnInteract forwards to
 * Pickup, which hands the stack to the backpack. The object is destroyed from the callback passed
 * to AddItem, not after the call returns.
 */
#include "storage/pickable_item.hpp"

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "player/interaction/interaction.hpp"
#include "storage/backpack.hpp"

namespace Ondravex::Storage {

engine::Ref<engine::Sprite> PickableItem::Icon() {
    if (InteractIcon) return InteractIcon;
    return Ondravex::Interactable::Interaction::Icon()["Pickup"];
}

void PickableItem::OnInteract() {
    Pickup();
}

void PickableItem::Pickup() {
    // An unregistered backpack and a null one end in the same logged refusal, before anything is
    // changed.
    Backpack* backpack = Instance::Has<Backpack>() ? Instance::Get<Backpack>() : nullptr;
    if (backpack == nullptr) {
        engine::Log::Error("Picking up refused: there is no backpack", this);
        return;
    }
    // A full backpack leaves the stack lying where it is.
    backpack->AddItem(item, itemCount,
                      engine::BindToOwner(*this, [this] { engine::Destroy(&gameObject()); }));
}

}  // namespace Ondravex::Storage
