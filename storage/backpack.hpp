#pragma once
// The player's inventory: a menu storage with the hot bar as its connected
// storage, saved in the storages record as BackpackData. It fills the item
// registry from its list when created, takes its size and slot constraint
// from the active settings, and is reached through a static facade that acts
// on the live backpack (fetched from Instance when unset or gone).

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/object/ref.hpp"
#include "storage/item.hpp"
#include "storage/item_collection.hpp"
#include "storage/static_storage.hpp"
#include "storage/take_give_action.hpp"
#include "storage/take_give_option.hpp"

namespace Ondravex::Storage {

class HoldableStorage;

class Backpack : public StaticStorage {
public:
    // Fills the registry, registers in Instance, joins the menu storage's
    // creation, and takes BackpackSlotType and BackpackSlot from the settings.
    void Awake() override;
    // From BackpackData, then closed.
    void Load() override;
    void Save() override;

    // --- the static facade: the live backpack's own operations
    static void Open();
    static void Open(Filter filter, SlotCallback OnClick = {}, bool ShowCloseButton = true,
                     bool CanDropItem = true);
    static void Close();
    static void Refresh();
    static void HideCloseButton();
    static void PreventDropItem();
    // UIStorage::TakeItems on the backpack, then refresh when it is open.
    static void TakeItem(StorageSlot& slot, int count, const Callback& OnSuccess = {},
                         const MessageCallback& OnInvalid = {});
    using Storage::TakeItem;

    // --- the static requests (backpack_requests.cpp): given at once, after
    // the player confirms, or through the request panel
    using ListCallback = TakeGiveOption::SuccessCallback;
    static void AddItem(std::vector<ItemCollection> Items, TakeGiveAction action, bool Cancelable,
                        const Callback& OnSuccess = {}, const Callback& OnCancelled = {},
                        const MessageCallback& OnInvalid = {});
    // One entry per piece; grouped into collections in order of first occurrence.
    static void AddItem(std::span<const ItemRef> Items, TakeGiveAction action, bool Cancelable,
                        const Callback& OnSuccess = {}, const Callback& OnCancelled = {},
                        const MessageCallback& OnInvalid = {});
    static void AddItem(const ItemRef& item, int count, TakeGiveAction action, bool Cancelable,
                        const Callback& OnSuccess = {}, const Callback& OnCancelled = {},
                        const MessageCallback& OnInvalid = {});
    static void TakeItem(std::vector<std::string> TagFilter, TakeGiveAction action, bool Cancelable,
                         const ListCallback& OnSuccess = {}, const Callback& OnCancelled = {},
                         const MessageCallback& OnInvalid = {});
    static void TakeItem(std::vector<ItemType> TypeFilter, TakeGiveAction action, bool Cancelable,
                         const ListCallback& OnSuccess = {}, const Callback& OnCancelled = {},
                         const MessageCallback& OnInvalid = {});
    static void TakeItem(std::vector<ItemCollection> Items, TakeGiveAction action, bool Cancelable,
                         const Callback& OnSuccess = {}, const Callback& OnCancelled = {},
                         const MessageCallback& OnInvalid = {});
    static void TakeItem(const ItemRef& item, int count, TakeGiveAction action, bool Cancelable,
                         const Callback& OnSuccess = {}, const Callback& OnCancelled = {},
                         const MessageCallback& OnInvalid = {});
    static void TakeItem(std::span<const ItemRef> Items, TakeGiveAction action, bool Cancelable,
                         const Callback& OnSuccess = {}, const Callback& OnCancelled = {},
                         const MessageCallback& OnInvalid = {});
    void AddItems(std::vector<ItemCollection> Items, TakeGiveAction action, bool Cancelable,
                  const Callback& OnSuccess = {}, const Callback& OnCancelled = {},
                  const MessageCallback& OnInvalid = {});
    void TakeItems(std::optional<std::vector<std::string>> Tags,
                   std::optional<std::vector<ItemType>> Types,
                   std::optional<std::vector<ItemCollection>> Items, TakeGiveAction action,
                   bool Cancelable, const ListCallback& OnSuccess = {},
                   const Callback& OnCancelled = {}, const MessageCallback& OnInvalid = {});
    using Storage::AddItem;
    using UIStorage::TakeItems;

    // The authored list that fills the item registry.
    std::vector<engine::Ref<Item>> references;
    // Its hot bar.
    engine::Ref<HoldableStorage> holdableStorage;
    // The live backpack of the facade.
    static inline engine::Ref<Backpack> instance;

protected:
    Storage* ConnectedStorages() const override;
    // The live backpack, fetched from Instance when unset or destroyed; null
    // (logged) when there is none.
    static Backpack* Live();
};

}  // namespace Ondravex::Storage
