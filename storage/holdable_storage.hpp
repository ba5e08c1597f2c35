#pragma once
// The hot bar: a row of slots whose selected slot is what the player holds.
// Its views are not draggable while the backpack is closed (a click selects
// instead) and join the backpack's drags while it is open. It saves its slots
// and the selection in the storages record (HoldableData, HoldedItemIndex).

#include <cstdint>
#include <functional>

#include "engine/event/event.hpp"
#include "engine/math/color.hpp"
#include "engine/object/ref.hpp"
#include "storage/storages_data.hpp"
#include "storage/ui_storage.hpp"

namespace Ondravex::Storage {

class Backpack;

class HoldableStorage : public UIStorage {
public:
    using Predicate = std::function<bool(const ItemInfo& slot)>;

    // Without the hot-bar switch of the backpack's settings the hot bar's
    // object is destroyed; it registers in Instance in every case.
    void Awake() override;
    // Load.
    void Start() override;
    // From HoldableData, then restores the selection without saving it. A
    // saved selection outside the slots reads as none.
    virtual void Load();
    // Selects the slot, or deselects it when it is the selected one and
    // UnselectHoldedItem is on; nothing while the backpack is open. The
    // vetoes may refuse leaving the selected slot or selecting the new one.
    void Select(int index);
    void Save() override;

    // The selected slot; null when none is selected.
    ItemInfo* SelectedSlot() const;

    engine::Ref<Backpack> backpack;
    engine::Color InactiveSlotColor = engine::Color::white;
    engine::Color ActiveSlotColor = engine::Color::white;
    // With the selected slot (also after it changed), or null when none is.
    engine::Event<ItemInfo*> OnItemSelect;
    // Vetoes; an unset one accepts.
    Predicate OnShouldSelect;
    Predicate OnShouldDeselect;
    engine::Ref<StoragesData> Data;
    int32_t CurrentActiveSlot = -1;

protected:
    // The selected slot's change is announced through OnItemSelect.
    void OnItemUpdate(ItemInfo& slot) override;

private:
    StoragesData* FetchData();
    void Tint(int index, const engine::Color& color) const;
    void WireForSelecting();
    void OnBackpackOpenClose(bool opened);
};

}  // namespace Ondravex::Storage
