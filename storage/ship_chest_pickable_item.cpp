/*
 * Gives the whole stack to the chest at once and destroys this object only when that succeeds.
 */
#include "storage/ship_chest_pickable_item.hpp"

#include "engine/object/bind.hpp"
#include "engine/object/destroy.hpp"
#include "storage/ship_chest.hpp"

void ShipChestPickableItem::Pickup() {
    ShipChest::AddItem(item, itemCount, Ondravex::Storage::TakeGiveAction::Immediate, true,
                       engine::BindToOwner(*this, [this] { engine::Destroy(&gameObject()); }));
}
