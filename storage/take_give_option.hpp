#pragma once
// One take or give request as a storage's facade hands it on: what is asked
// for (listed collections, or a free filter by tags or item types), whether
// the player may cancel, and the three outcomes.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/item.hpp"
#include "storage/item_collection.hpp"
#include "storage/item_ref.hpp"
#include "storage/item_type.hpp"

namespace Ondravex::Storage {

struct TakeGiveOption {
    // Absent for "none": a success without a list.
    using ItemList = std::optional<std::vector<ItemCollection>>;
    using SuccessCallback = std::function<void(const ItemList&)>;

    // Counts each distinct item of the list (in order of first occurrence) and
    // appends one collection per item to Items, which is not cleared first.
    void SetItems(std::span<const ItemRef> items);
    // A request by tags or by types names no counts.
    bool IsFree() const { return ItemTypes.has_value() || ItemTags.has_value(); }

    std::optional<std::vector<ItemType>> ItemTypes;
    std::optional<std::vector<std::string>> ItemTags;
    bool Giving = false;
    bool Cancelable = false;
    ItemList Items = std::vector<ItemCollection>{};
    SuccessCallback OnSuccess;
    std::function<void()> OnCancel;
    std::function<void(const std::string&)> OnRequestInvalid;
};

class Storage;

// Whether the storage (with its connected storage) holds every collection at
// once: collections of one key are added up, so two asks for 3 need 6. A
// collection without an item or with a negative count is not held.
bool HoldsAll(const Storage& storage, std::span<const ItemCollection> items);

// The grouping the list-of-items overloads share: one collection per distinct
// item, counted, in order of first occurrence. Null entries are skipped.
std::vector<ItemCollection> GroupItems(std::span<const ItemRef> items);

}  // namespace Ondravex::Storage
