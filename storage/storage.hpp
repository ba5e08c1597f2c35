#pragma once
// The base of every container of items: an ordered list of slots and the
// operations that add, take, count and drop with stacking. Every add and take
// is planned in full before anything changes, so it happens whole or not at
// all, and its callbacks run before it returns. Views, menus and saving come
// from the subclasses through the virtual hooks below.
//
// The class also holds the storage statics: the item registry, the active
// storage settings, the dropped-item template and parent, and the drag threshold.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"
#include "storage/item.hpp"
#include "storage/item_collection.hpp"
#include "storage/item_info.hpp"
#include "storage/storage_data.hpp"

namespace Ondravex::Storage {

enum class SlotConstraint { Fixed = 0, Unlimited = 1 };

class PickableItem;
class StorageSettings;
class StorageSlot;

class Storage : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    // Item key to definition, compared exactly; sorted, so walks are repeatable.
    using Registry = std::map<std::string, engine::Ref<Item>, std::less<>>;

    Storage() = default;
    // The copy gets slots of its own with the same contents.
    Storage(const Storage& other);
    ~Storage() override = default;

    // Tops up stacks of the item first, then fills empty slots, here and then
    // in the connected storage, each slot up to its StackLimit; an unlimited
    // storage grows for the rest. A stack above its limit keeps its items and
    // takes no more. A count of 0 succeeds without change; a negative count,
    // no item, or a planned insert a slot refuses is reported with an error,
    // changes nothing, and onFailed runs.
    void AddItem(const ItemRef& item, int count, const Callback& onSuccess = {},
                 const Callback& onFailed = {});
    // From the earliest slots first, here and then in the connected storage.
    // The slots change before onSuccess runs.
    void TakeItem(std::string_view key, int count, const Callback& onSuccess = {},
                  const Callback& onFailed = {});
    void TakeItem(const Item& item, int count, const Callback& onSuccess = {},
                  const Callback& onFailed = {});
    // Any kinds whose tags hold the tag, in slot order.
    void TakeTag(std::string_view tag, int count, const Callback& onSuccess = {},
                 const Callback& onFailed = {});

    // Here and in the connected storage together. A count of 0 is always
    // held; a negative one is refused with an error and answers false.
    bool Contains(std::string_view key, int count) const;
    bool Contains(const Item& item, int count) const;
    bool ContainsTag(std::string_view tag, int count) const;
    // Whether the whole list would fit at once, planned as one add of every
    // collection in turn; always true for an unlimited storage.
    bool Enough(std::span<const ItemCollection> items) const;

    // Appends `count` empty slots after the last one, each announced to
    // OnItemSlotNew (a shown storage gives it a view); SlotCount becomes at
    // least the number of slots. The slots already there are left as they
    // are. For a storage of fixed size whose room grew; nothing for a count
    // of 0 or less.
    void AddSlots(int count);

    // Puts the view's stack into the world as a dropped item and empties its
    // slot; nothing for a hidden or empty view. True when the stack left.
    bool DropItem(StorageSlot& slot);

    // The slot labels the views show.
    virtual std::string GetItemCountText(const ItemInfo& slot) const;
    virtual bool ShowItemCountText(const ItemInfo* slot) const;
    // Storages that keep their slots write them here; the base keeps nothing.
    virtual void Save() {}

    // The item registry: the union of the item lists of the live storages that
    // filled it. A storage's list leaves with the storage.
    static const Registry& References();
    // Adds (or renews) the owner's list. A missing entry is logged as
    // "Found Missing Item Reference!" and skipped; a second item under a key
    // already registered is reported and the first stays.
    static void FillReferences(const Storage& owner, std::span<const engine::Ref<Item>> items);

    // The slots in slot order; an empty slot is an empty record, never a gap.
    std::vector<std::shared_ptr<ItemInfo>> Items;
    engine::Ref<engine::Transform> DropItemSpawnPoint;
    ::Ondravex::Storage::SlotConstraint SlotConstraint = ::Ondravex::Storage::SlotConstraint::Fixed;
    // The number of slots the storage has at least.
    int32_t SlotCount = 24;
    // Offered to listeners; these storages never raise them.
    engine::Event<int> OnItemUpdated;
    engine::Event<ItemInfo&> OnItemSlotAdded;

    // Seconds a slot is held before it drags, and the longest press that still clicks.
    static inline float DragItemThreshold = 0.2f;
    static inline engine::Ref<StorageSettings> Settings;
    static inline engine::Ref<PickableItem> DroppedItemTemplate;
    static inline engine::Ref<engine::Transform> DroppedItemParent;

protected:
    // Builds the slots once from the saved storage: at least SlotCount, more
    // when more were saved, each saved slot in its place.
    virtual void Init(const StorageData& saved);
    // A second storage whose slots count as part of this one for adding,
    // taking and counting; its own connection is never followed.
    virtual Storage* ConnectedStorages() const { return nullptr; }
    // A slot changed by this storage's add or take (also one of the connected
    // storage), once per slot in plan order, after all of the add's inserts.
    virtual void OnItemUpdate(ItemInfo& /*slot*/) {}
    // A slot appended by a growing storage.
    virtual void OnItemSlotNew(ItemInfo& /*slot*/) {}

private:
    void Take(const std::function<bool(const ItemInfo&)>& qualifies, std::string_view what,
              int count, const Callback& onSuccess, const Callback& onFailed);
    int64_t Held(const std::function<bool(const ItemInfo&)>& qualifies, int64_t wanted) const;
    Storage* Connected() const;
};

}  // namespace Ondravex::Storage
