/*
 * Holds the slots and moves pieces in and out of them on an all-or-nothing basis. An add or take
 * first builds a Plan over its own slots and then the connected storage's, and touches the slots
 * only when the whole count is accounted for. After the change come the slot announcements, the
 * caller's callback and the save. The room check uses the same planning without committing it, so
 * it fills slots by the same rules as an add. A separate registry, shared by all storages, maps
 * item keys to items and is built from the list each storage contributes.
 */
#include "storage/storage.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/instantiate.hpp"
#include "storage/pickable_item.hpp"
#include "storage/storage_slot.hpp"

namespace Ondravex::Storage {

namespace {

// What an add or a take would do: slot by slot, in the order the slots were
// chosen, how many go in (or come out). Nothing changes until it is committed.
struct Plan {
    // The owner tells later which storage needs saving. The item is kept here because an empty
    // slot has none of its own until the plan is committed.
    struct Entry {
        std::shared_ptr<ItemInfo> slot;
        const Storage* owner = nullptr;
        ItemRef item;
        int64_t amount = 0;
    };

    // The answer points into the entries vector, so it is valid only until the next Add.
    Entry* Find(const ItemInfo* slot) {
        if (index.empty()) return nullptr;
        const auto at = index.find(slot);
        return at == index.end() ? nullptr : &entries[at->second];
    }
    // The index stores a position, not a pointer, because entries may move as the vector grows.
    // The size before the push is the new entry's position. A slot must not be added twice, as the
    // index would keep only the first entry.
    void Add(Entry entry) {
        index.emplace(entry.slot.get(), entries.size());
        entries.push_back(std::move(entry));
    }

    bool Touches(const Storage* owner) const {
        return std::any_of(entries.begin(), entries.end(),
                           [owner](const Entry& entry) { return entry.owner == owner; });
    }

    std::vector<Entry> entries;
    std::unordered_map<const ItemInfo*, std::size_t> index;
};

using Slots = std::vector<std::shared_ptr<ItemInfo>>;

// Plans `count` of the item into the slots: stacks of its key are topped up
// first, then empty slots are filled, each up to the slot's StackLimit.
// Slots the plan already fills count with what it puts there, so several
// collections can share one plan. A stack at or above its limit (the content
// lowered it) keeps what it holds and takes nothing. Answers what is left.
int64_t FillSlot(const Slots& slots, const Storage& owner, const ItemRef& item, int64_t count,
                 Plan& plan) {
    const std::string& key = item->Key;
    // The first pass looks at stacks only. An empty slot takes part when this plan has already put
    // something in it, and its key is then that of the planned item.
    for (const auto& slot : slots) {
        if (count <= 0) return count;
        if (!slot) continue;
        Plan::Entry* planned = plan.Find(slot.get());
        const bool held = !ItemInfoExtension::IsEmpty(slot);
        if (!held && planned == nullptr) continue;
        if ((held ? slot->Key : planned->item->Key) != key) continue;
        // With a limit of 64, 50 held and 10 already planned, 60 are counted and the room is 4, so
        // a request for 10 leaves 6 for the slots after it.
        const int64_t current = (held ? slot->Count : 0) + (planned ? planned->amount : 0);
        // An empty slot this plan fills is limited by what the plan puts there.
        const int64_t room = slot->StackLimit(planned ? *planned->item : *item) - current;
        if (room <= 0) continue;
        const int64_t amount = std::min(count, room);
        // A slot the plan already knows has its entry raised instead of getting a second one,
        // which keeps one entry per slot.
        if (planned != nullptr) {
            planned->amount += amount;
        } else {
            plan.Add({.slot = slot, .owner = &owner, .item = item, .amount = amount});
        }
        count -= amount;
    }
    // The second pass uses slots that are empty and not yet planned. A slot that keeps an unknown
    // item counts as empty but is passed over, so nothing is put on top of it.
    for (const auto& slot : slots) {
        if (count <= 0) return count;
        if (!slot || !ItemInfoExtension::IsEmpty(slot) || slot->KeepsUnknownItem() ||
            plan.Find(slot.get()) != nullptr)
            continue;
        const int64_t limit = slot->StackLimit(*item);
        // A limit below one would plan entries with no pieces in them, so the search of this list
        // ends here with the rest unplaced.
        if (limit < 1) return count;
        const int64_t amount = std::min(count, limit);
        plan.Add({.slot = slot, .owner = &owner, .item = item, .amount = amount});
        count -= amount;
    }
    return count;
}

// Plans taking `wanted` from the qualifying slots, earliest first. Answers what is still wanted.
int64_t PlanTake(const Slots& slots, const Storage& owner,
                 const std::function<bool(const ItemInfo&)>& qualifies, int64_t wanted,
                 Plan& plan) {
    // To take 10 from slots holding 6 and 8, it plans 6 and 4 and leaves 4 in the second slot.
    for (const auto& slot : slots) {
        if (wanted <= 0) return wanted;
        // Emptiness is tested first, so a qualifies function can rely on the slot having an item.
        if (ItemInfoExtension::IsEmpty(slot) || !qualifies(*slot)) continue;
        const int64_t amount = std::min<int64_t>(slot->Count, wanted);
        plan.Add({.slot = slot, .owner = &owner, .item = slot->Item, .amount = amount});
        wanted -= amount;
    }
    return wanted;
}

// Narrows to 32 bits by clamping rather than wrapping: 3000000000 becomes 2147483647, and a
// negative value becomes 0.
int32_t ToCount(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// --- the item registry -----------------------------------------------------------

struct Contribution {
    // Turns empty when the storage is destroyed, which is how its list is recognised as out of
    // date.
    engine::Ref<const Storage> owner;
    std::vector<engine::Ref<Item>> items;
};

// The map is derived from the contributions and can be rebuilt from them at any time; the
// contributions are what counts.
struct RegistryState {
    std::vector<Contribution> contributions;
    Storage::Registry map;
};

// A static inside the function is created on first use, so it is ready even for code that runs
// during start-up in another source file.
RegistryState& Referenced() {
    static RegistryState state;
    return state;
}

// Drops the lists of storages that are gone and builds the map again from the rest.
void Rebuild(RegistryState& state) {
    std::erase_if(state.contributions, [](const Contribution& c) { return !c.owner; });
    state.map.clear();
    // try_emplace keeps the first item listed under a key. If two storages list different items
    // under one key, the earlier one serves it, and once that storage is gone a rebuild lets the
    // other take its place.
    for (const Contribution& contribution : state.contributions)
        for (const engine::Ref<Item>& ref : contribution.items)
            if (const Item* item = ref.Get()) state.map.try_emplace(item->Key, ref);
}

const engine::StaticReset kResetStatics([] {
    Referenced() = RegistryState{};
    Storage::DragItemThreshold = 0.2f;
    Storage::Settings = nullptr;
    Storage::DroppedItemTemplate = nullptr;
    Storage::DroppedItemParent = nullptr;
});

// Answers true when the call must stop. Zero passes, so adding or taking nothing counts as a
// success.
bool RefuseNegative(const Storage& storage, std::string_view what, int count) {
    if (count >= 0) return false;
    engine::Log::Error(fmt::format("{} refused: the count {} is negative", what, count), &storage);
    return true;
}

// Callbacks are optional, and calling an empty std::function would throw.
void Call(const Storage::Callback& callback) {
    if (callback) callback();
}

}  // namespace

// Makes new slots rather than sharing the pointers; otherwise a change in the copy would also
// change the original's stacks. A null slot becomes an empty one, so the number of slots stays the
// same.
Storage::Storage(const Storage& other)
    : Behaviour(other),
      DropItemSpawnPoint(other.DropItemSpawnPoint),
      SlotConstraint(other.SlotConstraint),
      SlotCount(other.SlotCount),
      OnItemUpdated(other.OnItemUpdated),
      OnItemSlotAdded(other.OnItemSlotAdded) {
    Items.reserve(other.Items.size());
    for (const auto& slot : other.Items) {
        auto copy = std::make_shared<ItemInfo>(slot ? *slot : ItemInfo{});
        // The copied slot still names the old storage as its owner, so the reference is set to the
        // new one.
        copy->storage = this;
        Items.push_back(std::move(copy));
    }
}

// Treats a storage connected to itself as unconnected. Otherwise its slots would be searched
// twice, and 5 pieces would be counted as 10.
Storage* Storage::Connected() const {
    Storage* connected = ConnectedStorages();
    return connected == this ? nullptr : connected;
}

// Saved slots are not cut off: a SlotCount of 20 with 24 saved entries becomes 24, while 12 saved
// entries give 12 restored slots and 8 empty ones. Earlier slots are dropped, and no slot is
// announced.
void Storage::Init(const StorageData& saved) {
    const int64_t count = std::max<int64_t>(SlotCount, static_cast<int64_t>(saved.Items.size()));
    SlotCount = ToCount(count);
    Items.clear();
    Items.reserve(static_cast<std::size_t>(SlotCount));
    for (int32_t i = 0; i < SlotCount; ++i) {
        const std::size_t index = static_cast<std::size_t>(i);
        auto slot = std::make_shared<ItemInfo>(
            index < saved.Items.size() ? ItemInfo::FromItemData(saved.Items[index]) : ItemInfo{});
        slot->storage = this;
        Items.push_back(std::move(slot));
    }
}

// Either the whole count goes in or nothing does. Own slots are planned first, then the connected
// storage's. What is left over fails the call in a Fixed storage and otherwise goes into new slots
// at the end of this one. Nothing has changed before the insert loop, so the refusals above it
// have nothing to undo.
void Storage::AddItem(const ItemRef& item, int count, const Callback& onSuccess,
                      const Callback& onFailed) {
    if (!item) {
        engine::Log::Error("Adding to a storage refused: there is no item", this);
        Call(onFailed);
        return;
    }
    if (RefuseNegative(*this, fmt::format("Adding \"{}\"", item->Key), count)) {
        Call(onFailed);
        return;
    }

    Plan plan;
    int64_t remainder = FillSlot(Items, *this, item, count, plan);
    Storage* connected = Connected();
    if (remainder > 0 && connected != nullptr)
        remainder = FillSlot(connected->Items, *connected, item, remainder, plan);
    if (remainder > 0) {
        // If 8 pieces are to go in and only 5 fit, the call fails and the 5 are not added either.
        if (SlotConstraint == ::Ondravex::Storage::SlotConstraint::Fixed) {
            Call(onFailed);
            return;
        }
        // Each new slot below must take at least one piece, or the loop that makes them would not
        // end.
        if (item->MaxStack < 1) {
            engine::Log::Error(
                fmt::format("Adding \"{}\" refused: its MaxStack {} lets no slot hold it",
                            item->Key, item->MaxStack),
                this);
            Call(onFailed);
            return;
        }
    }

    // Every insert goes in before any slot is announced, so that a refused one
    // can be undone with nothing else having seen the slots change.
    std::vector<ItemInfo> before;
    before.reserve(plan.entries.size());
    for (const Plan::Entry& entry : plan.entries) {
        // Copied before the insert, so the slot that refuses is put back along with the ones
        // filled before it.
        before.push_back(*entry.slot);
        if (entry.slot->TryInsert(entry.item, ToCount(entry.amount))) continue;
        for (std::size_t i = before.size(); i-- > 0;) *plan.entries[i].slot = before[i];
        engine::Log::Error(
            fmt::format("Adding {} \"{}\" failed: a planned slot refused its share; nothing "
                        "was added",
                        count, item->Key),
            this);
        Call(onFailed);
        return;
    }
    // This storage announces all the changed slots, including those that belong to the connected
    // one.
    for (const Plan::Entry& entry : plan.entries) OnItemUpdate(*entry.slot);
    // What the slots could not take goes into new slots after the last one.
    while (remainder > 0) {
        auto slot = std::make_shared<ItemInfo>();
        slot->storage = this;
        // With 150 left and a limit of 64, this makes slots of 64, 64 and 22.
        const int64_t amount = std::min<int64_t>(remainder, slot->StackLimit(*item));
        slot->TryInsert(item, ToCount(amount));
        Items.push_back(slot);
        // Announced only after it is filled and in the list, so a listener finds the slot in its
        // final state.
        OnItemSlotNew(*slot);
        remainder -= amount;
    }
    // The connected storage is written only when the plan used one of its slots. This storage is
    // saved after the callback, so slot changes the callback makes are saved too.
    if (connected != nullptr && plan.Touches(connected)) connected->Save();
    Call(onSuccess);
    Save();
}

void Storage::TakeItem(std::string_view key, int count, const Callback& onSuccess,
                       const Callback& onFailed) {
    // The view of the key is read only while the take is being planned, before any slot changes.
    Take([key](const ItemInfo& slot) { return slot.Key == key; }, fmt::format("Taking \"{}\"", key),
         count, onSuccess, onFailed);
}

// Items are matched by key, so a different object with the same key counts as the same item.
void Storage::TakeItem(const Item& item, int count, const Callback& onSuccess,
                       const Callback& onFailed) {
    TakeItem(item.Key, count, onSuccess, onFailed);
}

// Different items can make up the count together: 2 pieces of one and 3 of another that share the
// tag satisfy a request for 5.
void Storage::TakeTag(std::string_view tag, int count, const Callback& onSuccess,
                      const Callback& onFailed) {
    Take([tag](const ItemInfo& slot) { return slot.Item->HasTag(tag); },
         fmt::format("Taking the tag \"{}\"", tag), count, onSuccess, onFailed);
}

// Shared by the key and tag variants, which differ only in the test and the wording of the log. If
// both storages together hold too few pieces, nothing is taken.
void Storage::Take(const std::function<bool(const ItemInfo&)>& qualifies, std::string_view what,
                   int count, const Callback& onSuccess, const Callback& onFailed) {
    if (RefuseNegative(*this, what, count)) {
        Call(onFailed);
        return;
    }
    Plan plan;
    int64_t wanted = PlanTake(Items, *this, qualifies, count, plan);
    Storage* connected = Connected();
    if (wanted > 0 && connected != nullptr)
        wanted = PlanTake(connected->Items, *connected, qualifies, wanted, plan);
    if (wanted > 0) {
        Call(onFailed);
        return;
    }
    // The planned amounts add up to the count exactly, and none is larger than the stack it comes
    // from.
    for (const Plan::Entry& entry : plan.entries) {
        entry.slot->TryTake(*entry.item, ToCount(entry.amount));
        OnItemUpdate(*entry.slot);
    }
    if (connected != nullptr && plan.Touches(connected)) connected->Save();
    Call(onSuccess);
    Save();
}

// Stops adding as soon as the wanted number is reached, so the answer is not a total: with three
// stacks of 40 and 50 wanted, it is 80. Use it only to compare against the wanted number.
int64_t Storage::Held(const std::function<bool(const ItemInfo&)>& qualifies, int64_t wanted) const {
    int64_t sum = 0;
    const auto addUp = [&](const Slots& slots) {
        for (const auto& slot : slots) {
            if (sum >= wanted) return;
            if (!ItemInfoExtension::IsEmpty(slot) && qualifies(*slot)) sum += slot->Count;
        }
    };
    addUp(Items);
    if (const Storage* connected = Connected(); connected != nullptr && sum < wanted)
        addUp(connected->Items);
    return sum;
}

bool Storage::Contains(std::string_view key, int count) const {
    // A negative count is a caller's fault: refused with an error and false, not "contained".
    if (RefuseNegative(*this, fmt::format("Counting \"{}\"", key), count)) return false;
    // A count of zero is held by every storage, even an empty one.
    return Held([key](const ItemInfo& slot) { return slot.Key == key; }, count) >= count;
}

bool Storage::Contains(const Item& item, int count) const {
    return Contains(item.Key, count);
}

bool Storage::ContainsTag(std::string_view tag, int count) const {
    if (RefuseNegative(*this, fmt::format("Counting the tag \"{}\"", tag), count)) return false;
    return Held([tag](const ItemInfo& slot) { return slot.Item->HasTag(tag); }, count) >= count;
}

// The whole list is checked before anything else, so a missing item or negative count gives false
// even in an Unlimited storage, which otherwise has room for everything.
bool Storage::Enough(std::span<const ItemCollection> items) const {
    for (const ItemCollection& collection : items) {
        if (!collection.Item) {
            engine::Log::Error("Checking room refused: a collection has no item", this);
            return false;
        }
        if (RefuseNegative(*this, fmt::format("Checking room for \"{}\"", collection.Item->Key),
                           collection.Count))
            return false;
    }
    if (SlotConstraint == ::Ondravex::Storage::SlotConstraint::Unlimited) return true;

    const Storage* connected = Connected();
    // One plan for all, as one add would fill the slots: 64 and 64 into one free slot is false.
    Plan plan;
    // The plan is carried from one collection to the next and then thrown away, so no slot
    // changes.
    for (const ItemCollection& collection : items) {
        int64_t remainder = FillSlot(Items, *this, collection.Item, collection.Count, plan);
        if (remainder > 0 && connected != nullptr)
            remainder = FillSlot(connected->Items, *connected, collection.Item, remainder, plan);
        if (remainder > 0) return false;
    }
    return true;
}

// Each new slot is announced once it is in the list. A count of zero or less adds nothing.
void Storage::AddSlots(int count) {
    if (count <= 0) return;
    Items.reserve(Items.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto slot = std::make_shared<ItemInfo>();
        slot->storage = this;
        Items.push_back(slot);
        OnItemSlotNew(*slot);
    }
    // Raised when the list outgrows it, but not lowered: 18 slots plus 5 lift a SlotCount of 20 to
    // 23, while 18 plus 1 leave it at 20.
    SlotCount = ToCount(std::max<int64_t>(SlotCount, static_cast<int64_t>(Items.size())));
}

// Drops the whole stack. The checks all come before the object is created, so a refused drop
// leaves the slot as it was. A slot hidden by the filter cannot be dropped, since its view shows
// empty.
bool Storage::DropItem(StorageSlot& slot) {
    if (slot.HideItem || ItemInfoExtension::IsEmpty(slot.Item)) return false;
    engine::Transform* spawnPoint = DropItemSpawnPoint.Get();
    if (spawnPoint == nullptr) {
        engine::Log::Error("Cant drop item : No Spawn Point Specified", this);
        return false;
    }
    const PickableItem* original = DroppedItemTemplate.Get();
    if (original == nullptr) {
        engine::Log::Error("Cant drop item : No Dropped Item Template Specified", this);
        return false;
    }
    PickableItem& dropped = engine::Instantiate(*original, spawnPoint->position(),
                                                spawnPoint->rotation(), DroppedItemParent.Get());
    // Item and count have to be read before Clear empties the slot.
    dropped.item = slot.Item->Item;
    dropped.itemCount = slot.Item->Count;
    slot.Item->Clear();
    slot.UpdateVisual();
    Save();
    return true;
}

std::string Storage::GetItemCountText(const ItemInfo& slot) const {
    return std::to_string(slot.Count);
}

// A single piece gets no number; from two pieces on the count is shown.
bool Storage::ShowItemCountText(const ItemInfo* slot) const {
    return !ItemInfoExtension::IsEmpty(slot) && slot->Count > 1;
}

// Lists of destroyed storages are noticed here, on the next lookup, rather than when the storage
// goes away. The answer refers to the shared map, whose contents change with later calls.
const Storage::Registry& Storage::References() {
    RegistryState& state = Referenced();
    const bool ownerGone = std::any_of(state.contributions.begin(), state.contributions.end(),
                                       [](const Contribution& c) { return !c.owner; });
    if (ownerGone) Rebuild(state);
    return state.map;
}

// Calling it again for the same storage replaces its list and moves it behind the others, so a key
// it shares with another storage can then lead to the other's item.
void Storage::FillReferences(const Storage& owner, std::span<const engine::Ref<Item>> items) {
    RegistryState& state = Referenced();
    std::erase_if(state.contributions,
                  [&owner](const Contribution& c) { return c.owner.Get() == &owner; });
    Rebuild(state);
    Contribution contribution{.owner = &owner, .items = {}};
    for (const engine::Ref<Item>& ref : items) {
        const Item* item = ref.Get();
        if (item == nullptr) {
            engine::Log::Info("Found Missing Item Reference!", &owner);
            continue;
        }
        const auto [at, added] = state.map.try_emplace(item->Key, ref);
        // Listing the same item twice is accepted silently; only two different items under one key
        // bring the warning.
        if (!added && at->second.Get() != item)
            engine::Log::Warning(
                fmt::format("Item key \"{}\" is listed for two different items; the registry "
                            "keeps the one listed first",
                            item->Key),
                &owner);
        // Kept even when another item already holds the key, so that a later rebuild can fall back
        // on it.
        contribution.items.push_back(ref);
    }
    state.contributions.push_back(std::move(contribution));
}

}  // namespace Ondravex::Storage
