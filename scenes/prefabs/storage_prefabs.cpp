// The backpack layer, the slot view and the dropped stack, laid out as the
// editor would: the backpack a 6-column grid of 100-pixel slots on a panel in
// the middle of the screen, the hot bar a row in the upper left, and the drag
// layer stretched over everything so a dragged icon is drawn on top.

#include "scenes/prefabs/storage_prefabs.hpp"

#include <memory>
#include <string>

#include "engine/assets/assets.hpp"
#include "engine/log/log.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "storage/game_storage_slot.hpp"
#include "storage/ox_backpack.hpp"
#include "storage/ox_holdable_storage.hpp"
#include "storage/ox_pickable_item.hpp"
#include "storage/ox_storage_settings.hpp"
#include "storage/take_give_confirmation.hpp"
#include "ui/dark_background.hpp"
#include "ui/menu_manager.hpp"
#include "ui/ox_menu.hpp"

namespace Gorlanveil::StoragePrefabs {

namespace {

using Gorlanveil::UIPrefabs::MakeButton;
using Gorlanveil::UIPrefabs::MakeImage;
using Gorlanveil::UIPrefabs::MakeLabel;
using Gorlanveil::UIPrefabs::MakeRect;
using Gorlanveil::UIPrefabs::Place;
using Gorlanveil::UIPrefabs::Stretch;
using Ondravex::Storage::StaticStorage;

const engine::Color kPanelColor(0.96f, 0.93f, 0.86f, 1.0f);
const engine::Color kSlotColor(0.78f, 0.72f, 0.62f, 1.0f);
const engine::Color kHotBarColor(0.2f, 0.2f, 0.25f, 0.6f);
const engine::Color kActiveSlotColor(1.0f, 0.85f, 0.35f, 1.0f);
constexpr float kCell = 100.0f;
constexpr float kSpacing = 10.0f;
constexpr int kColumns = 6;

// Looks the settings up by name before making them, so building the layer again reuses the same
// asset instead of adding a second one under that name.
Ondravex::Storage::StorageSettings* Settings() {
    if (auto* settings = engine::Assets::Find<Ondravex::Storage::StorageSettings>(kStorageSettings))
        return settings;
    return engine::Assets::Add(
        std::make_unique<Ondravex::Storage::OXStorageSettings>(std::string(kStorageSettings)));
}

// A grid of slot cells filling its parent, from the upper left.
engine::GameObject& MakeSlotGrid(engine::GameObject& parent, const UIPrefabs::RectLayout& layout) {
    return UIPrefabs::MakeCellGrid(parent, "Slots", layout, kCell, kSpacing, kColumns);
}

// Null when the slot prefab is not registered; the storages below are then handed a null template.
Ondravex::Storage::StorageSlot* SlotTemplate() {
    return SlotTemplateOf(kStorageSlot);
}

const engine::PrefabRegistration kSlot(std::string(kStorageSlot), [](engine::GameObject& root) {
    BuildSlotView(root, kSlotColor);
});

// Collider and cube share the same 0.4 size, so the stack is picked out exactly where it is seen.
const engine::PrefabRegistration kDropped(std::string(kDroppedItem), [](engine::GameObject& root) {
    root.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    SolidPrefabs::AddBoxVisual(root, {0.4f, 0.4f, 0.4f}, engine::Vector3::zero,
                               SolidPrefabs::kItem);
    root.AddComponent<Ondravex::Storage::OXPickableItem>();
});

// The layer is wired completely inside the prefab, by references between its own parts. Only the
// drop point and the entry in the root's Menus depend on the scene, and CreateBackpack adds those
// to the copy.
const engine::PrefabRegistration kLayer(std::string(kBackpackLayer), [](engine::GameObject& root) {
    Stretch(root);
    Ondravex::Storage::StorageSettings* settings = Settings();
    engine::GameObject* dropped = engine::Prefabs::Find(kDroppedItem);

    // The panel: the backpack's own object, with its Menu body inside.
    const float width = kColumns * kCell + (kColumns - 1) * kSpacing + 60;
    // The width is 6 * 100 + 5 * 10 + 60 = 710, which leaves a margin of 30 on either side of the
    // slots. The storage samples place their panels from half of this width, 355, so a change to
    // the columns, the cell or the margin has to be carried over there.
    engine::Image& panel = MakeImage(root, "Backpack", {.sizeDelta = {width, 700}}, kPanelColor);
    engine::GameObject& storageObject = panel.gameObject();
    auto& menu = storageObject.AddComponent<Ondravex::UI::Sample::OXMenu>();
    // The backdrop is optional: without its prefab the menu simply keeps its default.
    if (engine::GameObject* backdrop = engine::Prefabs::Find(UIPrefabs::kDarkBackground))
        menu.DarkBG = backdrop->GetComponent<Ondravex::UI::DarkBackground>();
    auto& backpack = storageObject.AddComponent<Ondravex::Storage::OXBackpack>();
    backpack.ActiveSettings = settings;
    // Every item the content defines can be kept.
    for (Ondravex::Storage::Item* item : engine::Assets::All<Ondravex::Storage::Item>())
        backpack.references.emplace_back(item);
    backpack.SlotTemplate = SlotTemplate();
    if (dropped != nullptr)
        backpack.droppedItemTemplate = dropped->GetComponent<Ondravex::Storage::PickableItem>();

    engine::GameObject& body = MakeRect(
        storageObject, "Body", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    // The storage switches this child rather than its own object, so the backpack component stays
    // on an active object while the body is hidden.
    backpack.Menu = &body;
    MakeLabel(body, "Title", UIPrefabs::TitleBand(80), "Backpack", 44);
    engine::Button& close = UIPrefabs::MakeCornerButton(body, "CloseButton", "X");
    // The listener is a member of the StaticStorage base, so the backpack is cast to that type to
    // match it.
    close.onClick.AddPersistentListener(static_cast<StaticStorage&>(backpack),
                                        &StaticStorage::close);
    backpack.CloseButton = &close.gameObject();
    // Anchored to the whole body with the pivot at the top: the grid starts 120 below the upper
    // edge, under the title, and ends 30 above the lower one. In the 710 by 700 panel that makes
    // 650 by 550, exactly six columns wide and enough for five rows (5 * 100 + 4 * 10 = 540).
    engine::GameObject& slots = MakeSlotGrid(body, {.anchorMin = {0, 0},
                                                    .anchorMax = {1, 1},
                                                    .pivot = {0.5f, 1},
                                                    .anchoredPosition = {0, -120},
                                                    .sizeDelta = {-60, -150}});
    backpack.SlotParent = &slots.transform();
    // Authored off, so nothing pops open before the backpack has loaded and closed itself.
    body.SetActive(false);
    menu.SetEnabled(false);

    // The hot bar in the upper left, clear of the on-screen sticks and buttons;
    // shown whether the backpack is open or not.
    const float barWidth = kHotBarSlots * kCell + (kHotBarSlots - 1) * kSpacing + 20;
    // The bar is 6 * 100 + 5 * 10 + 20 = 670 wide and 120 high. Its grid is 20 smaller both ways,
    // which leaves 650 by 100: one row of six cells with a border of 10.
    engine::Image& bar = MakeImage(root, "HotBar",
                                   {.anchorMin = {0, 1},
                                    .anchorMax = {0, 1},
                                    .pivot = {0, 1},
                                    .anchoredPosition = {20, -20},
                                    .sizeDelta = {barWidth, kCell + 20}},
                                   kHotBarColor);
    auto& hotBar = bar.gameObject().AddComponent<Ondravex::Storage::OXHoldableStorage>();
    // The link runs both ways: the hot bar knows its backpack here, and the backpack gets the hot
    // bar below. CreateBackpack relies on the second one to find the bar and give it the drop
    // point.
    hotBar.backpack = &backpack;
    hotBar.SlotCount = kHotBarSlots;
    hotBar.SlotTemplate = SlotTemplate();
    hotBar.InactiveSlotColor = kSlotColor;
    hotBar.ActiveSlotColor = kActiveSlotColor;
    engine::GameObject& barSlots = MakeSlotGrid(
        bar.gameObject(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-20, -20}});
    // MakeSlotGrid sets the backpack's column count. Both numbers are 6 now, but the bar needs its
    // own count to remain a single row if either one changes.
    barSlots.GetComponent<engine::GridLayoutGroup>()->SetConstraintCount(kHotBarSlots);
    hotBar.SlotParent = &barSlots.transform();
    backpack.holdableStorage = &hotBar;

    // The bar covers 20 to 140 below the top of the screen, so starting at 160 leaves a gap of 20
    // under it.
    engine::Button& open = MakeButton(root, "BackpackButton",
                                      {.anchorMin = {0, 1},
                                       .anchorMax = {0, 1},
                                       .pivot = {0, 1},
                                       .anchoredPosition = {20, -160},
                                       .sizeDelta = {200, 90}},
                                      "Backpack");
    // open is overloaded, so the inner cast picks the version without arguments; the outer one
    // matches the base class as for the close button.
    open.onClick.AddPersistentListener(
        static_cast<StaticStorage&>(backpack),
        static_cast<void (StaticStorage::*)()>(&StaticStorage::open));

    // Last, so what is dragged is drawn over the panel and the bar.
    engine::GameObject& dragLayer = MakeRect(root, "DragLayer", {});
    // The drag layer has to stay a direct child of the layer's root. The storage samples find the
    // layer as the parent of the backpack's DragParent, and take this object's place among its
    // siblings to insert their panels just below it.
    Stretch(dragLayer);
    backpack.DragParent = &dragLayer.transform();
    hotBar.DragParent = &dragLayer.transform();
});

}  // namespace

// The order of the calls matters, since the children are read by position: anything added before
// the icon or between it and the count label would shift them.
void BuildSlotView(engine::GameObject& root, engine::Color color) {
    Place(root, {.sizeDelta = {kCell, kCell}});
    root.AddComponent<engine::Image>().color = color;
    root.AddComponent<Gorlanveil::GameStorageSlot>();
    // Neither part takes the pointer: a press or a drop lands on the slot itself.
    MakeImage(root, "Icon", {.sizeDelta = {80, 80}}).raycastTarget = false;
    UIPrefabs::MakeCountLabel(root);
}

// The children are found by index, so the title must stay child 0, the cells child 1 and the
// buttons child 2. The path 1 / 0 / 0 leads through Cells and Viewport to Container.
void BuildTakeGiveConfirmation(engine::GameObject& menu) {
    menu.AddComponent<Ondravex::Storage::TakeGiveConfirmation>();
    MakeLabel(menu, "Title", UIPrefabs::TitleBand(80), "Confirm", 40);
    engine::GameObject& cells =
        MakeRect(menu, "Cells", {.anchoredPosition = {0, 20}, .sizeDelta = {700, 140}});
    engine::GameObject& viewport = MakeRect(
        cells, "Viewport", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    engine::GameObject& container = MakeRect(
        viewport, "Container", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    auto& row = container.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(kSpacing);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With size control and forced expansion off, the cells keep their own 100 by 100 and gather
    // in the middle of the row, however few there are.
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    engine::Image& cell = MakeImage(container, "Cell", {.sizeDelta = {kCell, kCell}});
    UIPrefabs::MakeCountLabel(cell.gameObject());

    engine::GameObject& buttons = MakeRect(menu, "Buttons",
                                           {.anchorMin = {0, 0},
                                            .anchorMax = {1, 0},
                                            .pivot = {0.5f, 0},
                                            .anchoredPosition = {0, 30},
                                            .sizeDelta = {-80, 90}});
    // Giving hands the player items, so its button says "Take"; the two share
    // a place, as only one shows at a time.
    MakeButton(buttons, "ConfirmGive", {.anchoredPosition = {-160, 0}, .sizeDelta = {260, 80}},
               "Take");
    // Each button is 260 wide and centred 160 from the middle, so the confirm pair covers -290 to
    // -30 and Cancel 30 to 290, with a gap of 60 between them.
    MakeButton(buttons, "ConfirmTake", {.anchoredPosition = {-160, 0}, .sizeDelta = {260, 80}},
               "Give");
    MakeButton(buttons, "Cancel", {.anchoredPosition = {160, 0}, .sizeDelta = {260, 80}}, "Cancel");
}

// The result is the component on the prefab itself. It is meant to be copied; a change made to it
// would show in the copies made afterwards.
Ondravex::Storage::StorageSlot* SlotTemplateOf(std::string_view prefab) {
    engine::GameObject* slot = engine::Prefabs::Find(prefab);
    return slot != nullptr ? slot->GetComponent<Ondravex::Storage::StorageSlot>() : nullptr;
}

Ondravex::Storage::Backpack* CreateBackpack(Ondravex::UI::MenuManager& root,
                                            engine::Transform* dropSpawnPoint) {
    const engine::GameObject* prefab = engine::Prefabs::Find(kBackpackLayer);
    if (prefab == nullptr) return nullptr;
    engine::GameObject& layer = engine::Instantiate(*prefab, &root.transform());
    layer.name = std::string(kBackpackLayer);
    // The flag makes the search include inactive objects, so the backpack is found whatever state
    // its panel was authored in.
    auto* backpack = layer.GetComponentInChildren<Ondravex::Storage::Backpack>(true);
    if (backpack == nullptr) {
        engine::Log::Error("The backpack layer holds no backpack", &layer);
        return nullptr;
    }
    // Set on the copy, since the spawn point belongs to the scene and the prefab cannot know it.
    // The hot bar is a storage of its own with its own drop point, so it is given the same one.
    backpack->DropItemSpawnPoint = dropSpawnPoint;
    if (auto* hotBar = backpack->holdableStorage.Get()) hotBar->DropItemSpawnPoint = dropSpawnPoint;
    root.Menus.emplace_back(backpack);
    return backpack;
}

}  // namespace Gorlanveil::StoragePrefabs
