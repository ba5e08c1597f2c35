#pragma once
// An item the player can hold. Rods, guns and decorations derive from it.
// In an items file, under the type tag "OXHoldableItem":
//   {"type": "OXHoldableItem", "Key": "TestLantern", "Name": "Lantern",
//    "Visual": "<prefab name>", "HandUse": "Right" | "Left" | "Both",
//    "HandAnimName": "HoldMedium", "IK_ID": "<template id>"}

#include "player/holdable/holdable.hpp"
#include "storage/item.hpp"

namespace Ondravex::Holdable {

class HoldableItem : public Storage::ItemClass<HoldableItem> {
public:
    HoldableItem() = default;
    // A copy has a holdable of its own with the same values.
    HoldableItem(const HoldableItem& other);
    HoldableItem& operator=(const HoldableItem& other);
    ~HoldableItem() override = default;

    void ReadContent(engine::ContentReader& entry) override;

    HoldablePtr HoldableInfo = std::make_shared<Holdable>();
};

class OXHoldableItem : public Storage::ItemClass<OXHoldableItem, HoldableItem> {};

}  // namespace Ondravex::Holdable
