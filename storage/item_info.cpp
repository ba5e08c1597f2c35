/*
 * Implements the moves on a single slot and its conversion to and from the saved form. Inserting
 * and taking check everything before they write, so a refusal leaves the slot unchanged. A slot
 * has three states: filled, free, and kept for an unknown item, which has a key but no item. The
 * last one tests as empty, so code that fills or saves slots must ask KeepsUnknownItem as well.
 */
#include "storage/item_info.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <utility>

#include "engine/log/log.hpp"
#include "storage/complex_item.hpp"
#include "storage/storage.hpp"
#include "storage/storage_data.hpp"

namespace Ondravex::Storage {

namespace {

// Answers true when the caller must stop. Without it, taking -5 from a slot of 10 would pass the
// amount test and leave 15.
bool RefuseNegative(std::string_view operation, int count) {
    if (count >= 0) return false;
    engine::Log::Error(fmt::format("{} refused: the count {} is negative", operation, count));
    return true;
}

}  // namespace

bool ItemInfo::TryInsert(const ItemRef& item, int count) {
    if (RefuseNegative("Inserting into a slot", count)) return false;
    if (!item) {
        engine::Log::Error("Inserting into a slot refused: there is no item");
        return false;
    }
    // Such a slot passes the emptiness test below, and an insert would overwrite the saved key,
    // data and count it is keeping.
    if (KeepsUnknownItem()) return false;
    // Adding nothing succeeds without writing, even when the slot holds another key; a free slot
    // must not end up with an item and a count of 0.
    if (count == 0) return true;
    const auto* complex = dynamic_cast<const ComplexItem*>(item.Get());
    if (ItemInfoExtension::IsEmpty(this)) {
        Item = item;
        Key = item->Key;
        Count = count;
        // An emptied slot may still carry the data text of what it held before.
        Data = complex != nullptr ? complex->GetData() : std::string();
        return true;
    }
    if (Item->Key != item->Key) return false;
    // With a limit of 64 and 60 in the slot, 4 more fit and 5 are refused whole. The sum is made
    // in 64 bits so that a huge count cannot overflow past the test.
    if (int64_t{StackLimit(*item)} < int64_t{Count} + count) return false;
    Count += count;
    if (complex != nullptr) Data = complex->GetData();
    return true;
}

bool ItemInfo::TryTake(const Ondravex::Storage::Item& item, int count) {
    if (RefuseNegative("Taking from a slot", count)) return false;
    if (ItemInfoExtension::IsEmpty(this) || Item->Key != item.Key) return false;
    if (Count < count) return false;
    // Taking 5 from a slot of 5 clears it, while taking 6 was refused above.
    Count -= count;
    if (Count <= 0) Clear();
    return true;
}

void ItemInfo::Switch(ItemInfo& target) {
    std::swap(Item, target.Item);
    std::swap(Key, target.Key);
    std::swap(Data, target.Data);
    std::swap(Count, target.Count);
    // All four fields are exchanged before either save, so both storages write the new contents.
    // Two slots of one storage cause a single save.
    Ondravex::Storage::Storage* own = storage.Get();
    Ondravex::Storage::Storage* other = target.storage.Get();
    if (own != nullptr) own->Save();
    if (other != nullptr && other != own) other->Save();
}

void ItemInfo::Clear() {
    // The key must go together with the item: a key left without an item would read as a slot kept
    // for an unknown item and refuse inserts.
    Item = nullptr;
    Key.clear();
    Data.clear();
    Count = 0;
}

bool ItemInfo::KeepsUnknownItem() const {
    return !Item && !Key.empty();
}

ItemInfo ItemInfo::FromItemData(const ItemData& saved) {
    ItemInfo info;
    if (saved.Key.empty()) return info;
    if (saved.Count < 0) {
        engine::Log::Warning(
            fmt::format("Saved slot of \"{}\" has a negative count ({}); it loads empty", saved.Key,
                        saved.Count));
        return info;
    }
    if (saved.Count == 0) return info;

    // The saved values are copied before the lookup, so the early returns below that leave Item
    // null still carry them, and ToItemData writes them out again.
    info.Key = saved.Key;
    info.Data = saved.Data;
    info.Count = saved.Count;
    if (saved.Count > kMostSavedCount) {
        engine::Log::Warning(fmt::format(
            "Saved slot of \"{}\" has a count of {}, more than a slot keeps; it loads {}",
            saved.Key, saved.Count, kMostSavedCount));
        // A saved count of 250000 loads as 100000.
        info.Count = kMostSavedCount;
    }
    const auto& references = Ondravex::Storage::Storage::References();
    const auto found = references.find(saved.Key);
    Ondravex::Storage::Item* definition = found != references.end() ? found->second.Get() : nullptr;
    if (definition == nullptr) {
        engine::Log::Warning(fmt::format(
            "Saved slot of \"{}\" names no known item; it shows empty and keeps what was saved",
            saved.Key));
        return info;
    }
    // Without a data text the slot shares the registry's definition, even for a ComplexItem.
    if (saved.Data.empty()) {
        info.Item = definition;
        return info;
    }
    if (dynamic_cast<const ComplexItem*>(definition) == nullptr) {
        engine::Log::Warning(fmt::format(
            "Saved slot of \"{}\" carries a data text, but that item takes none; it loads as the "
            "plain item",
            saved.Key));
        info.Item = definition;
        info.Data.clear();
        return info;
    }
    // The data goes into a private copy, because SetData on the definition would change every slot
    // that points at it. The slot's ItemRef then keeps the copy alive.
    std::shared_ptr<Ondravex::Storage::Item> copy = definition->Clone();
    auto* complex = dynamic_cast<ComplexItem*>(copy.get());
    if (complex == nullptr) {
        engine::Log::Error(
            fmt::format("The item \"{}\" does not copy as its own kind (derive it through "
                        "ItemClass); its saved "
                        "slot shows empty and keeps what was saved",
                        saved.Key));
        return info;
    }
    complex->SetData(saved.Data);
    info.Item = std::move(copy);
    return info;
}

// Writes the slot's own Data text as it stands, without asking a ComplexItem for its current one.
ItemData ItemInfo::ToItemData() const {
    if (ItemInfoExtension::IsEmpty(this) && !KeepsUnknownItem()) return {};
    return {.Key = Key, .Data = Data, .Count = Count};
}

Ondravex::Storage::Item* ItemInfo::ToItem(const ItemInfo* info) {
    return ItemInfoExtension::IsEmpty(info) ? nullptr : info->Item.Get();
}

}  // namespace Ondravex::Storage
