#pragma once
// The sample crafting table: a three-slot storage that is a menu of its own,
// shown beside the inventory. Two input slots take stacks by drag-and-drop;
// when they hold a recipe's items (in the recipe's order) the craft button
// becomes pressable, and pressing it previews the crafts in the output slot.
// The inputs are used up only when the previewed output is taken out of the
// output slot, so the table never holds more than it was given.
//
// The table keeps its three slots as one keyed entry of the storages record
// (StorageKey), without the previewed output: a quit with a preview showing
// keeps the inputs and loses nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/event.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"
#include "storage/sample/crafting_receipt_sample.hpp"
#include "storage/storage.hpp"
#include "storage/storages_data.hpp"
#include "ui/menu_controller.hpp"

namespace engine {
class Button;
}
namespace Ondravex::UI {
class Menu;
}
namespace Ondravex::Storage {
class StorageSlot;
}

namespace Ondravex::Storage::Sample {

class CraftingTable : public Storage, public Ondravex::UI::IMenuController {
public:
    CraftingTable();

    // Builds the three slots from the saved entry (three empty ones the first
    // time) and wires the three views.
    void Awake() override;
    // Leaves the views' events.
    void OnDestroy() override;

    // Nothing while a menu is shown; else opens the inventory (every slot, no
    // click, no close button, no dropping) and shows the table.
    void Show();
    // Only while shown: a previewed output is taken back, then the inventory
    // and the table close.
    void Close();
    bool IsActive() override { return Active; }

    // Offers the craft button for the recipe the inputs hold, when its output
    // fits into the output slot.
    void CheckReceipt();
    // The first recipe, in list order, whose items the input slots hold in
    // its order and in its counts, and how many crafts the inputs make.
    bool IsReceiptValid(std::optional<CraftingReceiptSample>& receipt, int& count) const;
    // Previews the offered crafts in the output slot.
    void ConfirmCraft();

    // The slots as saved: the output slot without the preview.
    void Save() override;

    // How many of the output slot's items are a preview not yet paid for.
    int PreviewCount() const { return previewCount_; }

    engine::Ref<StorageSlot> Item1Slot;
    engine::Ref<StorageSlot> Item2Slot;
    engine::Ref<StorageSlot> OutputSlot;
    engine::Ref<engine::Button> ConfirmCraftButton;
    std::vector<CraftingReceiptSample> Receipts;
    engine::Ref<engine::Transform> DragAndDropParent;
    // The table's panel, with its open and close animation.
    engine::Ref<::Ondravex::UI::Menu> Menu;
    // The key of the table's entry in StoragesData.ExternalDatas.
    std::string StorageKey = "CraftingTable1";
    engine::Ref<StoragesData> Data;

    std::optional<CraftingReceiptSample> validReceipt;
    int validCount = 0;
    bool Active = false;

    static constexpr int kInput1 = 0;
    static constexpr int kInput2 = 1;
    static constexpr int kOutput = 2;

protected:
    void OnItemUpdate(ItemInfo& slot) override;

private:
    // What a slot held when the table last looked.
    struct Seen {
        std::string Key;
        int32_t Count = 0;
        bool operator==(const Seen&) const = default;
    };

    StoragesData* FetchData();
    void Wire(StorageSlot* view, int index, bool receives);
    // After a drag-and-drop on one of the views: pays for the preview that
    // left the output slot, drops a preview the changed inputs no longer
    // back, then offers the next craft and saves.
    void OnSlotsChanged();
    void PayForTaken(int taken);
    void DropPreview();
    void SetOffer(const std::optional<CraftingReceiptSample>& receipt, int count);
    void Refresh() const;
    Seen Look(int index) const;

    // The recipe whose crafts are previewed, and how many output items the
    // preview still holds.
    std::optional<CraftingReceiptSample> previewReceipt_;
    int previewCount_ = 0;
    Seen seen_[3];
    // What the table joined on its views, to leave with it.
    struct Joined {
        engine::Ref<StorageSlot> view;
        engine::ListenerToken switched;
        engine::ListenerToken dragStart;
        engine::ListenerToken dragEnd;
    };
    std::vector<Joined> joined_;
};

}  // namespace Ondravex::Storage::Sample
