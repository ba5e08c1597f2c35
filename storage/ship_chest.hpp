#pragma once
// The fish chest aboard the ship: the game's menu storage for the catch,
// saved as the "ShipChest" entry of the storages record, sized by the ship's
// capacity level, and reached through a static facade the rest of the game
// calls (fishing moves fish in, the fish seller asks for fish, aquariums take
// them out, dialogues test and gift). While its request panel is shown, each
// filled slot is labelled with the sale price of one piece instead of its
// count.
//
// The game has no backpack: nothing is dropped out of the chest into the
// world, and a dropped fish that is picked up goes back into the chest.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/text.hpp"
#include "storage/item.hpp"
#include "storage/item_collection.hpp"
#include "storage/static_storage.hpp"
#include "storage/take_give_action.hpp"
#include "storage/take_give_option.hpp"

namespace Ondravex::Storage {
class HoldableStorage;
}

class ShipChest : public Ondravex::Storage::StaticStorage {
public:
    using Item = Ondravex::Storage::Item;
    using ItemCollection = Ondravex::Storage::ItemCollection;
    using ItemRef = Ondravex::Storage::ItemRef;
    using ItemType = Ondravex::Storage::ItemType;
    using StorageSlot = Ondravex::Storage::StorageSlot;
    using TakeGiveAction = Ondravex::Storage::TakeGiveAction;
    using ListCallback = Ondravex::Storage::TakeGiveOption::SuccessCallback;

    static constexpr std::string_view STORAGE_KEY = "ShipChest";

    // Fills the item registry, registers in Instance, then the menu storage's
    // creation.
    void Awake() override;
    // Loads, then shows the item-info panel on a click.
    void Start() override;
    void Load() override;
    // While a take request is open, the stacks lying in the request panel
    // are saved as the chest's.
    void Save() override;
    // Reports "Player_Open_Ship_Chest" and writes the slot counter.
    void open() override;
    // Never lets a stack be dropped into the world.
    void open(Filter filter, SlotCallback OnClick = {}, bool ShowCloseButton = true,
              bool CanDropItem = true) override;
    std::string GetItemCountText(const Ondravex::Storage::ItemInfo& slot) const override;
    bool ShowItemCountText(const Ondravex::Storage::ItemInfo* slot) const override;

    // Whether the request panel is shown, so slots show prices.
    bool ShowsPrices() const;
    // Appends empty slots (with their views) up to SlotCount, at once.
    void GrowToSlotCount();

    // --- the static facade, on the live chest
    static void Open();
    static void Open(Filter Filter, SlotCallback OnClick, bool ShowCloseButton, bool CanDropItem);
    static void Close();
    static void HideCloseButton();
    static void PreventDropItem();
    static void Refresh();
    static void AddItem(std::vector<ItemCollection> Items, TakeGiveAction action, bool Cancelable,
                        const Callback& OnSuccess = {}, const Callback& OnCancelled = {},
                        const MessageCallback& OnInvalid = {});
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
    // Takes from one shown slot, then refreshes the open menu.
    static void TakeItem(StorageSlot& slot, int count, const Callback& OnSuccess = {},
                         const MessageCallback& OnInvalid = {});
    // Whether the items would fit, not whether the chest holds them.
    static bool ItemsEnough(std::span<const ItemCollection> Items);

    // --- the instance requests
    void AddItems(std::vector<ItemCollection> Items, TakeGiveAction action, bool Cancelable,
                  const Callback& OnSuccess = {}, const Callback& OnCancelled = {},
                  const MessageCallback& OnInvalid = {});
    void AddItems(std::span<const ItemRef> Items, TakeGiveAction action, bool Cancelable,
                  const Callback& OnSuccess = {}, const Callback& OnCancelled = {},
                  const MessageCallback& OnInvalid = {});
    void TakeItems(std::optional<std::vector<std::string>> Tags,
                   std::optional<std::vector<ItemType>> Types,
                   std::optional<std::vector<ItemCollection>> Items, TakeGiveAction action,
                   bool Cancelable, const ListCallback& OnSuccess = {},
                   const Callback& OnCancelled = {}, const MessageCallback& OnInvalid = {});
    void TakeItems(std::span<const ItemRef> Items, TakeGiveAction action, bool Cancelable,
                   const Callback& OnSuccess = {}, const Callback& OnCancelled = {},
                   const MessageCallback& OnInvalid = {});
    // The chest's own slot operations stay reachable beside the facade's.
    using Storage::AddItem;
    using Storage::TakeItem;
    using UIStorage::TakeItems;

    // Every item the game knows.
    std::vector<engine::Ref<Item>> references;
    engine::Ref<Ondravex::Storage::HoldableStorage> holdableStorage;
    engine::Ref<engine::Text> SlotCounterText;
    // The item-info panel: child 0 an image, child 2 a label.
    engine::Ref<engine::GameObject> ClickItemMenu;
    static inline engine::Ref<ShipChest> instance;

protected:
    Storage* ConnectedStorages() const override;

private:
    // The live chest, fetched from Instance when unset or gone; null (logged)
    // when none.
    static ShipChest* Live();
    void ShowItemInfo(StorageSlot& view);
};
