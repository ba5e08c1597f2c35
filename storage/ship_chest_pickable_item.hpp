#pragma once
// A stack that left the fish chest for the world. The game has no backpack,
// so picking it up puts it back into the chest; it stays lying when the chest
// has no room.

#include "storage/pickable_item.hpp"

class ShipChestPickableItem : public Ondravex::Storage::PickableItem {
public:
    void Pickup() override;
};
