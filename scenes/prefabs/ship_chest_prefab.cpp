// The fish chest's panels, laid out as the editor would: the chest on the
// left half of the screen (a 6-column grid of slots under a title and the
// slot counter), the request panel on the right (its slots, the price, and
// the Give, Take All and Close buttons), the item-info panel and the
// confirmation menu in the middle. The chest takes every item the content
// defines and its number of slots from the ship's capacity table.

#include <memory>
#include <string>

#include "engine/assets/assets.hpp"
#include "engine/log/log.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/physics/box_collider.hpp"
#include "scenes/prefabs/ship_chest_prefabs.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"
#include "scenes/prefabs/storage_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "storage/ox_storage_settings.hpp"
#include "storage/ox_take_give_ui.hpp"
#include "storage/ox_take_price_counter.hpp"
#include "storage/ship_chest.hpp"
#include "storage/ship_chest_pickable_item.hpp"
#include "storage/storage_slot.hpp"
#include "storage/take_give_confirmation.hpp"
#include "ui/dark_background.hpp"
#include "ui/ox_menu.hpp"
#include "world/fish_chest_capacity_sync.hpp"
#include "world/ship_upgrade_settings.hpp"

namespace Gorlanveil::ChestPrefabs {

namespace {

using Gorlanveil::UIPrefabs::MakeButton;
using Gorlanveil::UIPrefabs::MakeImage;
using Gorlanveil::UIPrefabs::MakeLabel;
using Gorlanveil::UIPrefabs::MakeRect;
using Gorlanveil::UIPrefabs::Place;
using Gorlanveil::UIPrefabs::RectLayout;
using Gorlanveil::UIPrefabs::Stretch;
using Ondravex::Storage::StaticStorage;
using Ondravex::Storage::TakeGiveUI;

const engine::Color kPanelColor(0.86f, 0.93f, 0.96f, 1.0f);
const engine::Color kSlotColor(0.62f, 0.72f, 0.78f, 1.0f);
// The cell size and spacing feed both the slot grids and the panel widths worked out from them, so
// a change here resizes the two together.
constexpr float kCell = 100.0f;
constexpr float kSpacing = 10.0f;
constexpr int kColumns = 6;
// The request panel lays these out in 3 columns and its grid is sized for two rows, so more than 6
// slots would also need a taller grid.
constexpr int kRequestSlots = 6;

// Capacity rows of levels 1 to 4.
ShipUpgradeSettings* Upgrades() {
    // An existing table is returned unchanged; the default rows are only for the case where none
    // is stored under this name.
    if (auto* table = engine::Assets::Find<ShipUpgradeSettings>(kShipUpgrades)) return table;
    auto table = std::make_unique<ShipUpgradeSettings>(std::string(kShipUpgrades));
    // The row at index 0 belongs to level 1. Each capacity is a multiple of the 6 columns, so the
    // last row of the grid is always full: 24 slots make 4 rows and 48 make 8.
    table->CapacityLevels = {
        {.TotalCapacity = 24}, {.TotalCapacity = 30}, {.TotalCapacity = 36}, {.TotalCapacity = 48}};
    return engine::Assets::Add(std::move(table));
}

// The game has no backpack: nothing leaves the chest for the world.
Ondravex::Storage::StorageSettings* ChestSettings() {
    // The search uses the base type, while the object created below is an OXStorageSettings.
    if (auto* settings =
            engine::Assets::Find<Ondravex::Storage::StorageSettings>(kChestStorageSettings))
        return settings;
    auto settings =
        std::make_unique<Ondravex::Storage::OXStorageSettings>(std::string(kChestStorageSettings));
    // These switches are set only on a newly created asset; settings found above keep whatever
    // values they hold.
    settings->HoldableSlots = false;
    settings->DropItems = false;
    return engine::Assets::Add(std::move(settings));
}

// Links a menu to the shared backdrop, or leaves it as it is when no backdrop is registered. The
// chest, item-info and confirmation menus use it; the request panel does not.
void Darken(Ondravex::UI::Menu& menu) {
    if (engine::GameObject* backdrop = engine::Prefabs::Find(UIPrefabs::kDarkBackground))
        menu.DarkBG = backdrop->GetComponent<Ondravex::UI::DarkBackground>();
}

engine::GameObject& MakeSlotGrid(engine::GameObject& parent, const RectLayout& layout,
                                 int columns) {
    return UIPrefabs::MakeCellGrid(parent, "Slots", layout, kCell, kSpacing, columns);
}

// The chest and the request panel both take their slots from this one template, so a change to it
// shows in both.
Ondravex::Storage::StorageSlot* SlotTemplate() {
    return StoragePrefabs::SlotTemplateOf(kChestSlot);
}

const RectLayout kTitle = UIPrefabs::TitleBand(80);

const engine::PrefabRegistration kSlot(std::string(kChestSlot), [](engine::GameObject& root) {
    StoragePrefabs::BuildSlotView(root, kSlotColor);
});

const engine::PrefabRegistration kDropped(
    std::string(kChestDroppedItem), [](engine::GameObject& root) {
        // The collider and the visible box share the same size, so the item can be touched exactly
        // where it is seen.
        root.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
        SolidPrefabs::AddBoxVisual(root, {0.4f, 0.4f, 0.4f}, engine::Vector3::zero,
                                   SolidPrefabs::kItem);
        // MakeChest looks this component up through its base type, PickableItem.
        root.AddComponent<ShipChestPickableItem>();
    });

// Builds the chest and returns it, since the other panels store their links in it. The components
// sit on the frame and the contents in a Body child.
ShipChest& MakeChest(engine::GameObject& root) {
    // This gives 6 * 100 + 5 * 10 + 60 = 710: a grid of 650 with a margin of 30 on each side.
    const float width = kColumns * kCell + (kColumns - 1) * kSpacing + 60;
    engine::Image& frame = MakeImage(
        root, "ShipChest",
        {.anchorMin = {0.25f, 0.5f}, .anchorMax = {0.25f, 0.5f}, .sizeDelta = {width, 800}},
        kPanelColor);
    engine::GameObject& object = frame.gameObject();
    object.AddComponent<FishChestCapacitySync>().Settings = Upgrades();
    auto& menu = object.AddComponent<Ondravex::UI::Sample::OXMenu>();
    Darken(menu);
    auto& chest = object.AddComponent<ShipChest>();
    chest.ActiveSettings = ChestSettings();
    // The list holds the items present when this builder runs; an item added to the assets later
    // is not in it.
    for (Ondravex::Storage::Item* item : engine::Assets::All<Ondravex::Storage::Item>())
        chest.references.emplace_back(item);
    chest.SlotTemplate = SlotTemplate();
    // The request panel gets the same drag parent, so dragged items from either side share one
    // parent above both panels.
    chest.DragParent = &root.transform();
    if (engine::GameObject* dropped = engine::Prefabs::Find(kChestDroppedItem))
        chest.droppedItemTemplate = dropped->GetComponent<Ondravex::Storage::PickableItem>();

    engine::GameObject& body =
        MakeRect(object, "Body", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    // The chest's menu is the body and not the frame, so switching the body off leaves the chest's
    // own object active.
    chest.Menu = &body;
    MakeLabel(body, "Title", kTitle, "Fish Chest", 44);
    // The counter takes the band from 100 to 150 below the top edge, just above the grid, which
    // starts at 160.
    chest.SlotCounterText = &MakeLabel(body, "SlotCounter",
                                       {.anchorMin = {0, 1},
                                        .anchorMax = {0, 1},
                                        .pivot = {0, 1},
                                        .anchoredPosition = {30, -100},
                                        .sizeDelta = {200, 50}},
                                       "", 32, engine::TextAnchor::MiddleLeft);
    engine::Button& close = UIPrefabs::MakeCornerButton(body, "CloseButton", "X");
    // close is reached as a member of StaticStorage, so the chest is cast to that base to match
    // the listener's target type.
    close.onClick.AddPersistentListener(static_cast<StaticStorage&>(chest), &StaticStorage::close);
    chest.CloseButton = &close.gameObject();
    // The grid's top edge lies 160 below the body's top. Its height is 800 - 190 = 610, which
    // leaves 30 at the bottom, and its width is 710 - 60 = 650, exactly six columns.
    engine::GameObject& slots = MakeSlotGrid(body,
                                             {.anchorMin = {0, 0},
                                              .anchorMax = {1, 1},
                                              .pivot = {0.5f, 1},
                                              .anchoredPosition = {0, -160},
                                              .sizeDelta = {-60, -190}},
                                             kColumns);
    // The grid is left empty here; the chest is given only the parent and the template for its
    // slots.
    chest.SlotParent = &slots.transform();
    return chest;
}

// Child 0 the icon, child 1 the count, child 2 the name, then its close button.
void MakeItemInfo(engine::GameObject& root, ShipChest& chest) {
    engine::Image& panel = MakeImage(root, "ItemInfo", {.sizeDelta = {520, 420}}, kPanelColor);
    engine::GameObject& info = panel.gameObject();
    auto& menu = info.AddComponent<Ondravex::UI::Sample::OXMenu>();
    Darken(menu);
    // The order of these calls sets the child indexes, so a new element belongs after the name,
    // not between them.
    MakeImage(info, "Icon", {.anchoredPosition = {0, 60}, .sizeDelta = {180, 180}});
    MakeLabel(info, "Count", {.anchoredPosition = {0, -60}, .sizeDelta = {400, 50}}, "", 30);
    MakeLabel(info, "Name", {.anchoredPosition = {0, -130}, .sizeDelta = {460, 60}}, "", 38);
    // This closes only the info panel's own menu; the chest stays as it is.
    UIPrefabs::MakeCornerButton(info, "CloseButton", "X")
        .onClick.AddPersistentListener(static_cast<Ondravex::UI::Menu&>(menu),
                                       &Ondravex::UI::Menu::Close);
    chest.ClickItemMenu = &info;
    // The panel starts hidden, and the chest reaches it through ClickItemMenu.
    info.SetActive(false);
}

// Builds the panel on the right half of the screen and ties it to the chest, which must already
// exist.
void MakeRequestPanel(engine::GameObject& root, ShipChest& chest) {
    // Three columns give 3 * 100 + 2 * 10 + 60 = 380, with the same margins of 30 as the chest.
    const float width = 3 * kCell + 2 * kSpacing + 60;
    engine::GameObject& object = MakeRect(
        root, "TakeGiveUI",
        {.anchorMin = {0.75f, 0.5f}, .anchorMax = {0.75f, 0.5f}, .sizeDelta = {width, 700}});
    auto& menu = object.AddComponent<Ondravex::UI::Sample::OXMenu>();
    // This panel stands beside the chest, whose menu already has the backdrop, so it asks for none
    // of its own.
    menu.DarkBackground = false;
    auto& panel = object.AddComponent<Ondravex::Storage::OXTakeGiveUI>();
    panel.SlotCount = kRequestSlots;
    panel.SlotTemplate = SlotTemplate();
    panel.DragParent = &root.transform();
    // The link runs both ways: the panel needs the storage it works on, and the chest needs the
    // panel. Setting only one would leave the other side unconnected.
    panel.storage = &chest;
    chest.TakeGiver = &panel;

    // Child 0: the body the panel shows when it starts.
    engine::Image& body =
        MakeImage(object, "Body", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                  kPanelColor);
    // The height is 2 * 100 + 10 = 210, which fits the 6 request slots in two rows of three.
    engine::GameObject& slots = MakeSlotGrid(body.gameObject(),
                                             {.anchorMin = {0, 1},
                                              .anchorMax = {1, 1},
                                              .pivot = {0.5f, 1},
                                              .anchoredPosition = {0, -30},
                                              .sizeDelta = {-60, 2 * kCell + kSpacing}},
                                             3);
    panel.SlotParent = &slots.transform();
    // The price counter shares the panel's object, while its label sits in the body and is hidden
    // or shown with it.
    auto& counter = object.AddComponent<Ondravex::Storage::OXTakePriceCounter>();
    counter.PriceText =
        &MakeLabel(body.gameObject(), "PriceText",
                   {.anchoredPosition = {0, 20}, .sizeDelta = {width - 40, 60}}, "", 34);

    // The caption is chosen by comparing the name: GiveButton gives "Give" and any other name
    // gives "Take All", so a third button would need its own case.
    const auto bottomButton = [&body](std::string name, float x) -> engine::Button& {
        return MakeButton(body.gameObject(), name,
                          {.anchorMin = {0.5f, 0},
                           .anchorMax = {0.5f, 0},
                           .pivot = {0.5f, 0},
                           .anchoredPosition = {x, 30},
                           .sizeDelta = {150, 80}},
                          name == "GiveButton" ? "Give" : "Take All");
    };
    // At -85 and 85 with a width of 150, the two buttons span -160 to -10 and 10 to 160, leaving
    // 20 between them inside the 380 of the panel.
    engine::Button& give = bottomButton("GiveButton", -85);
    // Give leads to the confirming step, whereas Take All below calls its operation directly.
    give.onClick.AddPersistentListener(static_cast<TakeGiveUI&>(panel),
                                       &TakeGiveUI::ConfirmGiveItem);
    panel.GiveButton = &give;
    engine::Button& takeAll = bottomButton("TakeAllButton", 85);
    takeAll.onClick.AddPersistentListener(static_cast<TakeGiveUI&>(panel),
                                          &TakeGiveUI::TakeAllGift);
    panel.TakeAllButton = &takeAll;
    engine::Button& close = UIPrefabs::MakeCornerButton(body.gameObject(), "CloseButton", "Close");
    close.onClick.AddPersistentListener(static_cast<TakeGiveUI&>(panel), &TakeGiveUI::Close);
    // The panel keeps the close button as an object, as the chest does, but the Give and Take All
    // buttons as Button components.
    panel.CloseButton = &close.gameObject();
}

// Makes the frame, the menu and the link to the chest; the contents come from the shared storage
// builder.
void MakeConfirmation(engine::GameObject& root, ShipChest& chest) {
    engine::Image& panel = MakeImage(root, "Confirmation", {.sizeDelta = {760, 420}}, kPanelColor);
    engine::GameObject& object = panel.gameObject();
    auto& menu = object.AddComponent<Ondravex::UI::Sample::OXMenu>();
    Darken(menu);
    StoragePrefabs::BuildTakeGiveConfirmation(object);
    chest.TakeGiveConfirmationMenu = &object;
    object.SetActive(false);
}

// MakeChest has to run first, because the three calls after it write their panels into the chest
// it returns.
const engine::PrefabRegistration kChestUI(std::string(kShipChestUI), [](engine::GameObject& root) {
    Stretch(root);
    ShipChest& chest = MakeChest(root);
    MakeItemInfo(root, chest);
    MakeRequestPanel(root, chest);
    MakeConfirmation(root, chest);
});

}  // namespace

// Puts a copy of the panels under the menu manager and returns its chest. The caller must handle
// null, which comes back when the prefab is not registered or the copy holds no chest.
ShipChest* CreateShipChest(Ondravex::UI::MenuManager& root) {
    const engine::GameObject* prefab = engine::Prefabs::Find(kShipChestUI);
    if (prefab == nullptr) {
        engine::Log::Error("The fish chest's panels are missing (" + std::string(kShipChestUI) +
                           ")");
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*prefab, &root.transform());
    copy.name = std::string(kShipChestUI);
    // The chest sits on a child of the copied root, so a lookup on the root alone would miss it;
    // the argument true includes inactive objects in the search.
    auto* chest = copy.GetComponentInChildren<ShipChest>(true);
    if (chest == nullptr) return nullptr;
    // The manager's list is extended only once a chest has been found, so this function never adds
    // a null entry.
    root.Menus.emplace_back(chest);
    return chest;
}

}  // namespace Gorlanveil::ChestPrefabs
