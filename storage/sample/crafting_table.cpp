/*
 * Runs crafting as a preview that is paid for later. CheckReceipt turns the inputs into an offer,
 * ConfirmCraft puts the offered output into its slot without touching the inputs, and
 * OnSlotsChanged charges the inputs once the player takes that output. seen_ holds the slots as
 * last looked at and is how a change is recognised, so the table's own edits must be followed by a
 * new look. While previewCount_ is above zero, part of the output slot is unpaid: no new offer is
 * made and Save leaves that part out.
 */
#include "storage/sample/crafting_table.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "storage/backpack.hpp"
#include "storage/item_info.hpp"
#include "storage/storage_slot.hpp"
#include "ui/menu.hpp"
#include "ui/menu_manager.hpp"

namespace Ondravex::Storage::Sample {

namespace {

constexpr int kSlots = 3;

// Integer crafts from a stack; a recipe asking for none gives none.
int Crafts(int held, int perCraft) {
    // 7 held at 3 per craft make 2 crafts; the test also keeps a zero from dividing.
    return perCraft > 0 ? held / perCraft : 0;
}

// Compares keys, so two item objects with the same key count as the same kind. An unset item
// matches nothing.
bool Holds(const ItemInfo& slot, const engine::Ref<Item>& item, int count) {
    const Item* wanted = item.Get();
    return wanted != nullptr && !ItemInfoExtension::IsEmpty(&slot) && slot.Key == wanted->Key &&
           slot.Count >= count;
}

}  // namespace

CraftingTable::CraftingTable() {
    SlotCount = kSlots;
}

StoragesData* CraftingTable::FetchData() {
    // A record already set in Data wins over the registered one, and a found record is kept for
    // later calls.
    if (!Data && Instance::Has<StoragesData>()) Data = Instance::Get<StoragesData>();
    StoragesData* data = Data.Get();
    if (data == nullptr)
        engine::Log::Error(
            "No storages record (StoragesData) is registered; the crafting table is not kept",
            this);
    return data;
}

void CraftingTable::Awake() {
    const StoragesData* data = FetchData();
    const StorageData* entry = data != nullptr ? data->FindExternal(StorageKey) : nullptr;
    StorageData saved;
    if (entry != nullptr) {
        saved = *entry;
    } else {
        saved.Items.resize(kSlots);
    }
    // The code indexes Items with fixed positions 0 to 2, so a smaller configured count is raised
    // before Init.
    SlotCount = std::max(SlotCount, kSlots);
    Init(saved);

    Wire(Item1Slot.Get(), kInput1, true);
    Wire(Item2Slot.Get(), kInput2, true);
    // The output is wired last because the code below takes joined_.back() as its record; the null
    // test there keeps an input's record from being used when the output view is absent.
    Wire(OutputSlot.Get(), kOutput, false);
    // What leaves the output slot goes to another storage, never back into the inputs.
    if (StorageSlot* output = OutputSlot.Get(); output != nullptr && !joined_.empty()) {
        Joined& joined = joined_.back();
        joined.dragStart = output->OnDragStart.AddListener(*this, [this] {
            for (StorageSlot* input : {Item1Slot.Get(), Item2Slot.Get()})
                if (input != nullptr) input->CanReceiveItem = false;
        });
        joined.dragEnd = output->OnDragEnd.AddListener(*this, [this] {
            for (StorageSlot* input : {Item1Slot.Get(), Item2Slot.Get()})
                if (input != nullptr) input->CanReceiveItem = true;
        });
    }
    // OnSlotsChanged compares against seen_, so the loaded contents must be recorded before the
    // first drag; otherwise they would look like a change.
    for (int i = 0; i < kSlots; ++i) seen_[i] = Look(i);
    CheckReceipt();
}

void CraftingTable::Wire(StorageSlot* view, int index, bool receives) {
    // A missing view is only logged: its slot still exists and takes part in recipes and saving.
    if (view == nullptr) {
        engine::Log::Error(fmt::format("The crafting table has no view for slot {}", index), this);
        return;
    }
    view->SetIndex(index);
    view->Item = Items[static_cast<std::size_t>(index)];
    view->storage = this;
    view->CanDropItem = false;
    view->CanReceiveItem = receives;
    view->DragParent = DragAndDropParent;
    view->UpdateVisual();
    Joined& joined = joined_.emplace_back();
    joined.view = view;
    joined.switched =
        view->OnItemSwitch.AddListener(*this, [this](StorageSlot&) { OnSlotsChanged(); });
}

void CraftingTable::OnDestroy() {
    for (const Joined& joined : joined_) {
        StorageSlot* view = joined.view.Get();
        // A view may have been destroyed before the table, in which case there is nothing left to
        // leave.
        if (view == nullptr) continue;
        view->OnItemSwitch.RemoveListener(joined.switched);
        view->OnDragStart.RemoveListener(joined.dragStart);
        view->OnDragEnd.RemoveListener(joined.dragEnd);
    }
    joined_.clear();
}

void CraftingTable::Show() {
    if (const ::Ondravex::UI::MenuManager* root = ::Ondravex::UI::MenuManager::singleton.Get();
        root != nullptr && root->HasMenuShowed())
        return;
    Backpack::Open({}, {}, false, false);
    if (::Ondravex::UI::Menu* menu = Menu.Get()) menu->Show();
    // Set before the menu event is raised, so anyone asking IsActive during it gets true.
    Active = true;
    ::Ondravex::UI::MenuManager::OnMenuShowed();
}

void CraftingTable::Close() {
    if (!Active) return;
    // A closed table holds only what it was given.
    if (previewCount_ > 0) {
        // The preview goes first because CheckReceipt makes no offer while one stands; the
        // returned table can then offer the same recipe again on reopening.
        DropPreview();
        Refresh();
        for (int i = 0; i < kSlots; ++i) seen_[i] = Look(i);
        CheckReceipt();
    }
    Backpack::Close();
    if (::Ondravex::UI::Menu* menu = Menu.Get()) menu->Close();
    Active = false;
    ::Ondravex::UI::MenuManager::OnMenuClosed();
}

bool CraftingTable::IsReceiptValid(std::optional<CraftingReceiptSample>& receipt,
                                   int& count) const {
    // Both results are reset first, so a false return never leaves values from an earlier call.
    receipt.reset();
    count = 0;
    const ItemInfo& first = *Items[kInput1];
    const ItemInfo& second = *Items[kInput2];
    if (ItemInfoExtension::IsEmpty(&first) || ItemInfoExtension::IsEmpty(&second)) return false;
    for (const CraftingReceiptSample& candidate : Receipts) {
        if (!candidate.Output || !Holds(first, candidate.Item1, candidate.Item1Count) ||
            !Holds(second, candidate.Item2, candidate.Item2Count))
            continue;
        receipt = candidate;
        // The scarcer input decides: 7 of Item1 at 2 each allow 3 crafts, 2 of Item2 at 1 each
        // allow 2, so the count is 2.
        count = std::min(Crafts(first.Count, candidate.Item1Count),
                         Crafts(second.Count, candidate.Item2Count));
        return true;
    }
    return false;
}

void CraftingTable::CheckReceipt() {
    // The inputs of a preview are spoken for.
    if (previewCount_ > 0) {
        SetOffer(std::nullopt, 0);
        return;
    }
    std::optional<CraftingReceiptSample> receipt;
    int count = 0;
    // A recipe with a per-craft count of zero can match and still give zero crafts, hence the
    // second test.
    if (!IsReceiptValid(receipt, count) || count <= 0) {
        SetOffer(std::nullopt, 0);
        return;
    }
    const ItemInfo& output = *Items[kOutput];
    const Item& made = *receipt->Output;
    const bool empty = ItemInfoExtension::IsEmpty(&output);
    const int64_t held = empty ? 0 : output.Count;
    // An empty slot would take any count: the crafts must fit a stack either way.
    const bool fits = (empty || output.Key == made.Key) &&
                      held + int64_t{count} * receipt->OutputCount <= made.MaxStack;
    if (fits) {
        SetOffer(receipt, count);
    } else {
        SetOffer(std::nullopt, 0);
    }
}

void CraftingTable::ConfirmCraft() {
    if (!validReceipt || validCount <= 0) return;
    const CraftingReceiptSample receipt = *validReceipt;
    const int made = validCount * receipt.OutputCount;
    // The insert comes before the preview is recorded, so a refusal leaves no preview state
    // behind.
    if (!Items[kOutput]->TryInsert(receipt.Output.Get(), made)) {
        engine::Log::Error("The crafting table's output slot refused the craft", this);
        return;
    }
    previewReceipt_ = receipt;
    previewCount_ = made;
    Refresh();
    // Recording the new output here keeps the next drag from treating the preview's arrival as the
    // player's change.
    for (int i = 0; i < kSlots; ++i) seen_[i] = Look(i);
    SetOffer(std::nullopt, 0);
}

void CraftingTable::OnSlotsChanged() {
    // Taken before PayForTaken, which itself removes items from the inputs; checked afterwards,
    // that payment would look like the player's change and drop the rest of the preview.
    const bool inputsChanged = Look(kInput1) != seen_[kInput1] || Look(kInput2) != seen_[kInput2];
    const Seen before = seen_[kOutput];
    const Seen now = Look(kOutput);
    if (now != before) {
        // A different key means the whole former stack left; the max below turns a grown stack
        // into nothing taken.
        const int left = now.Key == before.Key ? now.Count : 0;
        PayForTaken(std::max(0, before.Count - left));
    }
    // Payment precedes this, because dropping the preview also forgets the recipe the payment
    // needs.
    if (inputsChanged) DropPreview();
    Refresh();
    for (int i = 0; i < kSlots; ++i) seen_[i] = Look(i);
    CheckReceipt();
    Save();
}

// Relies on seen_ still showing the output as it was before the change, so the caller looks again
// only afterwards.
void CraftingTable::PayForTaken(int taken) {
    if (!previewReceipt_ || previewCount_ <= 0 || taken <= 0) return;
    // The items that were there before the preview leave first.
    const int paid = std::max(0, seen_[kOutput].Count - previewCount_);
    // With 5 in the slot, 3 of them preview, taking 4 uses up the 2 paid ones first and leaves 2
    // to be charged.
    const int takenPreview = std::min(previewCount_, taken - paid);
    if (takenPreview <= 0) return;
    const CraftingReceiptSample& receipt = *previewReceipt_;
    // Rounded up, since a craft cannot be paid in part: 5 items taken at 4 per craft cost (5 + 3)
    // / 4 = 2 crafts.
    const int crafts = (takenPreview + receipt.OutputCount - 1) / receipt.OutputCount;
    const auto use = [this, crafts](int index, const engine::Ref<Item>& item, int perCraft) {
        ItemInfo& slot = *Items[static_cast<std::size_t>(index)];
        const int wanted = crafts * perCraft;
        // Asking for a count of 1 tests only the kind; a slot holding something else counts as
        // zero. A shortage is logged and whatever is there is still used.
        const int held = Holds(slot, item, 1) ? slot.Count : 0;
        if (held < wanted)
            engine::Log::Error(fmt::format("The crafting table's input {} ran short: {} of {} "
                                           "were there for the crafts taken",
                                           index + 1, held, wanted),
                               this);
        const int amount = std::min(held, wanted);
        if (amount > 0) slot.TryTake(*item, amount);
    };
    use(kInput1, receipt.Item1, receipt.Item1Count);
    use(kInput2, receipt.Item2, receipt.Item2Count);
    // The whole crafts leave the preview: with 8 previewed and 2 crafts of 4 charged it reaches 0,
    // and the 3 items not taken stay as paid stock.
    previewCount_ = std::max(0, previewCount_ - crafts * receipt.OutputCount);
    if (previewCount_ == 0) previewReceipt_.reset();
}

void CraftingTable::DropPreview() {
    if (previewCount_ > 0 && previewReceipt_) {
        ItemInfo& output = *Items[kOutput];
        const Item* made = previewReceipt_->Output.Get();
        // The key is checked so that items of another kind are not taken, and the amount is capped
        // by what the slot holds. The preview state is cleared below in any case.
        if (made != nullptr && !ItemInfoExtension::IsEmpty(&output) && output.Key == made->Key)
            output.TryTake(*made, std::min(previewCount_, output.Count));
    }
    previewCount_ = 0;
    previewReceipt_.reset();
}

void CraftingTable::SetOffer(const std::optional<CraftingReceiptSample>& receipt, int count) {
    validReceipt = receipt;
    // A count without a recipe is forced to zero, so the offer and the button cannot disagree.
    validCount = receipt ? count : 0;
    if (engine::Button* button = ConfirmCraftButton.Get())
        button->SetInteractable(receipt.has_value());
}

void CraftingTable::Refresh() const {
    for (const engine::Ref<StorageSlot>& view : {Item1Slot, Item2Slot, OutputSlot})
        if (StorageSlot* live = view.Get()) live->UpdateVisual();
}

CraftingTable::Seen CraftingTable::Look(int index) const {
    const ItemInfo& slot = *Items[static_cast<std::size_t>(index)];
    // Empty slots give the default value whatever key they still carry, so two empty looks compare
    // equal.
    if (ItemInfoExtension::IsEmpty(&slot)) return {};
    return {.Key = slot.Key, .Count = slot.Count};
}

void CraftingTable::Save() {
    StoragesData* data = FetchData();
    if (data == nullptr) return;
    std::vector<std::shared_ptr<ItemInfo>> kept;
    kept.reserve(Items.size());
    // The stacks are copied because the preview is subtracted below, which must not alter the live
    // slots. An absent slot is stored as an empty one.
    for (const std::shared_ptr<ItemInfo>& slot : Items)
        kept.push_back(std::make_shared<ItemInfo>(slot ? *slot : ItemInfo{}));
    if (previewCount_ > 0 && kept.size() > kOutput) {
        ItemInfo& output = *kept[kOutput];
        // 5 shown with 3 in preview are stored as 2; when nothing real remains the slot is cleared
        // instead of keeping its key with a zero count.
        const int real = std::max(0, output.Count - previewCount_);
        if (real == 0) {
            output.Clear();
        } else {
            output.Count = real;
        }
    }
    data->StoreExternal(StorageKey, kept);
    data->Save();
}

void CraftingTable::OnItemUpdate(ItemInfo& slot) {
    // Matches by address, so an equal stack elsewhere does not count, and only redraws; offers and
    // saving are left to OnSlotsChanged.
    for (std::size_t i = 0; i < Items.size() && i < kSlots; ++i)
        if (Items[i].get() == &slot) Refresh();
}

}  // namespace Ondravex::Storage::Sample
