// The storage samples' panels, laid out as the editor would: the external
// storage panel a 4-column grid of 100-pixel slots to the right of the
// backpack, the crafting table's two inputs and output in a row to its left,
// the held-item label in the upper left corner and the sample buttons down
// the left edge.

#include "scenes/prefabs/storage_sample_prefabs.hpp"

#include <string>
#include <utility>

#include "engine/log/log.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "scenes/prefabs/storage_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "storage/backpack.hpp"
#include "storage/external_storage.hpp"
#include "storage/ox_external_storage_ui.hpp"
#include "storage/ox_take_give_ui.hpp"
#include "storage/sample/crafting_table.hpp"
#include "storage/sample/holded_item_callback_sample.hpp"
#include "storage/sample/take_and_give_request_sample.hpp"
#include "storage/storage_slot.hpp"
#include "ui/menu_manager.hpp"
#include "ui/ox_menu.hpp"

namespace Gorlanveil::StorageSamplePrefabs {

namespace {

using Gorlanveil::UIPrefabs::MakeButton;
using Gorlanveil::UIPrefabs::MakeImage;
using Gorlanveil::UIPrefabs::MakeLabel;
using Gorlanveil::UIPrefabs::MakeRect;
using Gorlanveil::UIPrefabs::RectLayout;
using Ondravex::Storage::StorageSlot;
using Ondravex::Storage::Sample::CraftingTable;

// The cell, spacing and slot layout here repeat the values of the backpack layer, so that slots
// copied from the shared prefab fit these grids. They are separate constants and have to be
// changed together.
const engine::Color kPanelColor(0.93f, 0.9f, 0.82f, 1.0f);
constexpr float kCell = 100.0f;
constexpr float kSpacing = 10.0f;
constexpr int kColumns = 4;
// Half the backpack panel's width and a gap: the samples stand beside it.
constexpr float kBesideBackpack = 355.0f + 20.0f;

const RectLayout kTitle{.anchorMin = {0, 1},
                        .anchorMax = {1, 1},
                        .pivot = {0.5f, 1},
                        .anchoredPosition = {0, -20},
                        .sizeDelta = {-120, 70}};
// Same inset of 20 and same height of 70 as the title, so the close button lines up with it.
const RectLayout kCorner{.anchorMin = {1, 1},
                         .anchorMax = {1, 1},
                         .pivot = {1, 1},
                         .anchoredPosition = {-20, -20},
                         .sizeDelta = {70, 70}};

// Null when the slot prefab is not registered. The panels pass that on as a null template, and
// MakeSlot makes no slot.
StorageSlot* SlotTemplate() {
    engine::GameObject* slot = engine::Prefabs::Find(Gorlanveil::StoragePrefabs::kStorageSlot);
    return slot != nullptr ? slot->GetComponent<StorageSlot>() : nullptr;
}

// The backpack layer, and the place in it under its drag layer; null when
// the backpack was not made from the layer.
engine::GameObject* LayerOf(const Ondravex::Storage::Backpack& backpack, int& siblingIndex) {
    // The drag layer is the only handle on the layer that the backpack offers: its parent is the
    // layer's root, and its own position is where a new panel belongs.
    const engine::Transform* dragLayer = backpack.DragParent.Get();
    if (dragLayer == nullptr || dragLayer->parent() == nullptr) {
        engine::Log::Error("The backpack has no layer to hang the storage samples into", &backpack);
        return nullptr;
    }
    // A panel moved to this index pushes the drag layer up by one, so dragged icons are still
    // drawn over it. In a fresh layer the order is Backpack 0, HotBar 1, BackpackButton 2,
    // DragLayer 3: a panel placed at 3 leaves the drag layer at 4, and the next call reads 4. The
    // index is written only on success.
    siblingIndex = dragLayer->GetSiblingIndex();
    return &dragLayer->parent()->gameObject();
}

// A panel that pops open and closed without a backdrop of its own: the
// backpack's darkens the screen behind both.
Ondravex::UI::Menu& Animate(engine::GameObject& panel) {
    // Callers go on to fill the panel after this. The returned menu is needed only by the crafting
    // table, which keeps it as its Menu.
    auto& menu = panel.AddComponent<Ondravex::UI::Sample::OXMenu>();
    menu.DarkBackground = false;
    menu.ClickBGToClose = false;
    return menu;
}

StorageSlot* MakeSlot(engine::GameObject& parent, std::string name, float x) {
    const StorageSlot* original = SlotTemplate();
    if (original == nullptr) return nullptr;
    // Copying through the component copies its whole object, so the new slot comes with its icon
    // and count label.
    StorageSlot& view = engine::Instantiate(*original, &parent.transform());
    view.gameObject().name = std::move(name);
    // The cast relies on the slot prefab being a UI object with a RectTransform, as BuildSlotView
    // lays it out.
    auto& rect = static_cast<engine::RectTransform&>(view.transform());
    // The height of 10 matches the plus and equals signs of the crafting table, which stand in the
    // same row.
    rect.SetAnchoredPosition({x, 10});
    return &view;
}

}  // namespace

Ondravex::Storage::ExternalStorageUI* CreateExternalStorageUI(
    Ondravex::Storage::Backpack& backpack) {
    int index = 0;
    engine::GameObject* layer = LayerOf(backpack, index);
    // Nothing has been created yet at this point, so a backpack without a layer leaves the scene
    // untouched.
    if (layer == nullptr) return nullptr;
    const float width = kColumns * kCell + (kColumns - 1) * kSpacing + 60;
    // The width is 4 * 100 + 3 * 10 + 60 = 490, so the centre lies at 375 + 245 = 620 and the left
    // edge at 375, a gap of 20 from the backpack's edge at 355.
    engine::Image& frame =
        MakeImage(*layer, "ExternalStorageUI",
                  {.anchoredPosition = {kBesideBackpack + width / 2, 0}, .sizeDelta = {width, 700}},
                  kPanelColor);
    engine::GameObject& object = frame.gameObject();
    // New children go to the end, above the drag layer, so the panel has to be moved back below
    // it.
    object.transform().SetSiblingIndex(index);
    Animate(object);
    auto& panel = object.AddComponent<Ondravex::Storage::OXExternalStorageUI>();
    panel.mainStorage = &backpack;
    panel.SlotTemplate = SlotTemplate();
    // Sharing the backpack's drag parent puts icons dragged out of either panel on the same
    // topmost layer.
    panel.DragParent = backpack.DragParent;

    engine::GameObject& body =
        MakeRect(object, "Body", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    panel.Menu = &body;
    MakeLabel(body, "Title", kTitle, "Chest", 40);
    // The listener is a member of the base class, so the panel is cast to that type, as with the
    // backpack's own buttons.
    MakeButton(body, "CloseButton", kCorner, "X")
        .onClick.AddPersistentListener(static_cast<Ondravex::Storage::ExternalStorageUI&>(panel),
                                       &Ondravex::Storage::ExternalStorageUI::Close);
    // The same insets as the backpack's grid: 490 - 60 leaves 430, exactly four cells and three
    // gaps, and the height of 550 holds five rows.
    engine::GameObject& slots = MakeRect(body, "Slots",
                                         {.anchorMin = {0, 0},
                                          .anchorMax = {1, 1},
                                          .pivot = {0.5f, 1},
                                          .anchoredPosition = {0, -120},
                                          .sizeDelta = {-60, -150}});
    auto& cells = slots.AddComponent<engine::GridLayoutGroup>();
    cells.SetCellSize({kCell, kCell});
    cells.SetSpacing({kSpacing, kSpacing});
    cells.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    cells.SetConstraintCount(kColumns);
    panel.SlotParent = &slots.transform();
    return &panel;
}

Ondravex::Storage::TakeGiveUI* CreateRequestPanel(Ondravex::Storage::Backpack& backpack) {
    using Ondravex::Storage::TakeGiveUI;
    int index = 0;
    engine::GameObject* layer = LayerOf(backpack, index);
    if (layer == nullptr) return nullptr;
    const float width = 3 * kCell + 2 * kSpacing + 60;
    // This object has no face of its own; the panel colour is on the body below. The width is 3 *
    // 100 + 2 * 10 + 60 = 380, and the left edge falls at 375, the same place the external storage
    // panel takes.
    engine::GameObject& object =
        MakeRect(*layer, "TakeGiveUI",
                 {.anchoredPosition = {kBesideBackpack + width / 2, 0}, .sizeDelta = {width, 700}});
    // Once the panel is in place the drag layer sits one higher, so the increment gives the
    // confirmation menu the slot between the two. Starting from 3, the panel goes to 3, the
    // confirmation to 4 and the drag layer ends at 5.
    object.transform().SetSiblingIndex(index++);
    Animate(object);
    auto& panel = object.AddComponent<Ondravex::Storage::OXTakeGiveUI>();
    // Six slots in three columns fill the two rows the grid below is sized for; a larger count
    // would run out of its rectangle.
    panel.SlotCount = 6;
    panel.SlotTemplate = SlotTemplate();
    panel.DragParent = backpack.DragParent;
    panel.storage = &backpack;
    // The panel and the backpack refer to each other, so both links have to be set for the same
    // pair.
    backpack.TakeGiver = &panel;

    // Child 0: the body the panel shows when it starts.
    engine::Image& body =
        MakeImage(object, "Body", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                  kPanelColor);
    // Anchored to the top edge only, so the height is the fixed 2 * 100 + 10 = 210, while the
    // width follows the body: 380 - 60 = 320, exactly three cells and two gaps.
    engine::GameObject& slots = MakeRect(body.gameObject(), "Slots",
                                         {.anchorMin = {0, 1},
                                          .anchorMax = {1, 1},
                                          .pivot = {0.5f, 1},
                                          .anchoredPosition = {0, -110},
                                          .sizeDelta = {-60, 2 * kCell + kSpacing}});
    auto& cells = slots.AddComponent<engine::GridLayoutGroup>();
    cells.SetCellSize({kCell, kCell});
    cells.SetSpacing({kSpacing, kSpacing});
    cells.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    cells.SetConstraintCount(3);
    panel.SlotParent = &slots.transform();
    MakeLabel(body.gameObject(), "Title", kTitle, "Request", 40);
    // Two buttons of 150 centred at -85 and 85 cover -160 to -10 and 10 to 160, a gap of 20 in the
    // middle. The lambda holds the body by reference and is used only within this function.
    const auto bottomButton = [&body](std::string name, std::string label,
                                      float x) -> engine::Button& {
        return MakeButton(body.gameObject(), std::move(name),
                          {.anchorMin = {0.5f, 0},
                           .anchorMax = {0.5f, 0},
                           .pivot = {0.5f, 0},
                           .anchoredPosition = {x, 30},
                           .sizeDelta = {150, 80}},
                          std::move(label));
    };
    engine::Button& give = bottomButton("GiveButton", "Give", -85);
    give.onClick.AddPersistentListener(static_cast<TakeGiveUI&>(panel),
                                       &TakeGiveUI::ConfirmGiveItem);
    panel.GiveButton = &give;
    engine::Button& takeAll = bottomButton("TakeAllButton", "Take All", 85);
    takeAll.onClick.AddPersistentListener(static_cast<TakeGiveUI&>(panel),
                                          &TakeGiveUI::TakeAllGift);
    panel.TakeAllButton = &takeAll;
    engine::Button& close = MakeButton(body.gameObject(), "CloseButton", kCorner, "X");
    close.onClick.AddPersistentListener(static_cast<TakeGiveUI&>(panel), &TakeGiveUI::Close);
    panel.CloseButton = &close.gameObject();

    // The inventory's confirmation menu.
    engine::Image& confirm =
        MakeImage(*layer, "Confirmation", {.sizeDelta = {760, 420}}, kPanelColor);
    engine::GameObject& menu = confirm.gameObject();
    menu.transform().SetSiblingIndex(index);
    Animate(menu);
    // Comes after Animate, because the builder expects the object to carry its menu animation
    // already.
    Gorlanveil::StoragePrefabs::BuildTakeGiveConfirmation(menu);
    backpack.TakeGiveConfirmationMenu = &menu;
    // Switched off last, once it is fully built and the backpack refers to it, so the confirmation
    // is not on show from the start.
    menu.SetActive(false);
    return &panel;
}

CraftingTable* CreateCraftingTable(
    Ondravex::UI::MenuManager& root, Ondravex::Storage::Backpack& backpack,
    std::vector<Ondravex::Storage::Sample::CraftingReceiptSample> receipts) {
    int index = 0;
    engine::GameObject* layer = LayerOf(backpack, index);
    if (layer == nullptr) return nullptr;
    constexpr float kWidth = 3 * kCell + 2 * 60.0f + 80;
    // The table's own object takes no pointer; a release over its panel is a
    // release over the table, not a drop into the world.
    engine::GameObject& object = MakeRect(
        *layer, "CraftingTable",
        {.anchoredPosition = {-(kBesideBackpack + kWidth / 2), 0}, .sizeDelta = {kWidth, 420}});
    object.transform().SetSiblingIndex(index);
    auto& table = object.AddComponent<CraftingTable>();
    table.Receipts = std::move(receipts);
    table.DragAndDropParent = backpack.DragParent;

    engine::Image& panel =
        MakeImage(object, "Panel", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                  kPanelColor);
    // The menu animation belongs to the inner panel, not to the table's object, so what opens and
    // closes is the panel alone.
    table.Menu = &Animate(panel.gameObject());
    MakeLabel(panel.gameObject(), "Title", kTitle, "Crafting", 40);
    MakeButton(panel.gameObject(), "CloseButton", kCorner, "X")
        .onClick.AddPersistentListener(table, &CraftingTable::Close);
    constexpr float kStep = kCell + 60.0f;
    // The slots stand 160 apart at -160, 0 and 160. Being 100 wide, they leave gaps of 60, and the
    // signs, 50 wide, are centred in them at -80 and 80.
    table.Item1Slot = MakeSlot(panel.gameObject(), "Item1Slot", -kStep);
    MakeLabel(panel.gameObject(), "Plus",
              {.anchoredPosition = {-kStep / 2, 10}, .sizeDelta = {50, 60}}, "+", 40);
    // Each of the three slots is null when the slot prefab is missing; the rest of the table is
    // still built.
    table.Item2Slot = MakeSlot(panel.gameObject(), "Item2Slot", 0);
    MakeLabel(panel.gameObject(), "Equals",
              {.anchoredPosition = {kStep / 2, 10}, .sizeDelta = {50, 60}}, "=", 40);
    table.OutputSlot = MakeSlot(panel.gameObject(), "OutputSlot", kStep);
    engine::Button& craft = MakeButton(panel.gameObject(), "ConfirmCraftButton",
                                       {.anchorMin = {0.5f, 0},
                                        .anchorMax = {0.5f, 0},
                                        .pivot = {0.5f, 0},
                                        .anchoredPosition = {0, 30},
                                        .sizeDelta = {220, 80}},
                                       "Craft");
    craft.onClick.AddPersistentListener(table, &CraftingTable::ConfirmCraft);
    table.ConfirmCraftButton = &craft;
    // Only the panel starts hidden. The table's own object stays active, so the component is there
    // for the button that calls Show.
    panel.gameObject().SetActive(false);
    // Listed only when it is complete; the early return above leaves the root's Menus unchanged.
    root.Menus.emplace_back(&table);
    return &table;
}

Ondravex::Storage::Sample::HoldedItemCallbackSample* CreateHeldItemLabel(
    Ondravex::UI::MenuManager& root) {
    // The upper right corner: the hot bar holds the upper left.
    engine::GameObject& object = MakeRect(root.gameObject(), "HeldItem",
                                          {.anchorMin = {1, 1},
                                           .anchorMax = {1, 1},
                                           .pivot = {1, 1},
                                           .anchoredPosition = {-20, -20},
                                           .sizeDelta = {420, 90}});
    auto& sample = object.AddComponent<Ondravex::Storage::Sample::HoldedItemCallbackSample>();
    // The icon fills the first 80 and the name starts at 100, so its 320 end exactly at the
    // object's width of 420.
    engine::Image& icon = MakeImage(object, "Icon",
                                    {.anchorMin = {0, 0.5f},
                                     .anchorMax = {0, 0.5f},
                                     .pivot = {0, 0.5f},
                                     .sizeDelta = {80, 80}});
    // Keeps the icon from catching presses meant for what lies beneath it.
    icon.raycastTarget = false;
    sample.HoldedItemIcon = &icon;
    sample.HoldedItemKeyText = &MakeLabel(object, "Name",
                                          {.anchorMin = {0, 0.5f},
                                           .anchorMax = {0, 0.5f},
                                           .pivot = {0, 0.5f},
                                           .anchoredPosition = {100, 0},
                                           .sizeDelta = {320, 60}},
                                          "", 32, engine::TextAnchor::MiddleLeft);
    return &sample;
}

engine::GameObject& CreateSampleButtons(
    Ondravex::UI::MenuManager& root, Ondravex::Storage::ExternalStorage& chest,
    CraftingTable& table, Ondravex::Storage::Sample::TakeAndGiveRequestSample& requests) {
    using Ondravex::Storage::Sample::TakeAndGiveRequestSample;
    // The height of 420 is four buttons of 90 with three gaps of 20, so a fifth would need a
    // taller column.
    engine::GameObject& column = MakeRect(root.gameObject(), "SampleButtons",
                                          {.anchorMin = {0, 0.5f},
                                           .anchorMax = {0, 0.5f},
                                           .pivot = {0, 0.5f},
                                           .anchoredPosition = {20, 0},
                                           .sizeDelta = {260, 420}});
    // y is the distance from the column's top edge, counted downwards as a negative number. Each
    // button is 90 high and placed 110 after the last; the one at -330 ends at -420, the column's
    // lower edge.
    const auto button = [&column](std::string name, std::string label, float y) -> engine::Button& {
        return MakeButton(column, std::move(name),
                          {.anchorMin = {0, 1},
                           .anchorMax = {0, 1},
                           .pivot = {0, 1},
                           .anchoredPosition = {0, y},
                           .sizeDelta = {260, 90}},
                          std::move(label));
    };
    // The buttons call straight into the objects passed in, so these have to be created before the
    // column.
    button("ChestButton", "Chest", 0)
        .onClick.AddPersistentListener(chest, &Ondravex::Storage::ExternalStorage::Open);
    button("CraftingButton", "Crafting", -110)
        .onClick.AddPersistentListener(table, &CraftingTable::Show);
    button("RequestButton", "Request", -220)
        .onClick.AddPersistentListener(requests, &TakeAndGiveRequestSample::ShowSampleRequest);
    button("GiftButton", "Gift", -330)
        .onClick.AddPersistentListener(requests, &TakeAndGiveRequestSample::ShowSampleGive);
    return column;
}

}  // namespace Gorlanveil::StorageSamplePrefabs
