#pragma once
// The storage samples' panels, hung into a scene's backpack layer (between
// the backpack and its drag layer, so dragged icons are drawn over them and
// the backpack's backdrop stays behind them): the external storage panel to
// the right of the backpack, the crafting table to its left, the held-item
// label, and the sample buttons.

#include <string_view>
#include <vector>

#include "storage/sample/crafting_receipt_sample.hpp"

namespace engine {
class GameObject;
}
namespace Ondravex::UI {
class MenuManager;
}
namespace Ondravex::Storage {
class Backpack;
class ExternalStorage;
class ExternalStorageUI;
class TakeGiveUI;
namespace Sample {
class CraftingTable;
class HoldedItemCallbackSample;
class TakeAndGiveRequestSample;
}  // namespace Sample
}  // namespace Ondravex::Storage

namespace Gorlanveil::StorageSamplePrefabs {

// The sample recipes, in the content folder (CraftingReceiptSample::Load).
inline constexpr std::string_view kReceipts = "crafting/receipts.json";

// The panel beside the backpack, which it opens as its main storage. Null
// (and logged) when the backpack has no layer to hang it into.
Ondravex::Storage::ExternalStorageUI* CreateExternalStorageUI(
    Ondravex::Storage::Backpack& backpack);
// The backpack's request panel (in the place of the external storage panel,
// which a request closes) and the confirmation menu of its requests. Null
// (and logged) when the backpack has no layer to hang them into.
Ondravex::Storage::TakeGiveUI* CreateRequestPanel(Ondravex::Storage::Backpack& backpack);
// The table with the recipes, listed in the root's Menus.
Ondravex::Storage::Sample::CraftingTable* CreateCraftingTable(
    Ondravex::UI::MenuManager& root, Ondravex::Storage::Backpack& backpack,
    std::vector<Ondravex::Storage::Sample::CraftingReceiptSample> receipts);
// The held-item label in the upper left corner.
Ondravex::Storage::Sample::HoldedItemCallbackSample* CreateHeldItemLabel(
    Ondravex::UI::MenuManager& root);
// A column of buttons along the left edge: open the chest, show the table,
// and the sample request and gift.
engine::GameObject& CreateSampleButtons(
    Ondravex::UI::MenuManager& root, Ondravex::Storage::ExternalStorage& chest,
    Ondravex::Storage::Sample::CraftingTable& table,
    Ondravex::Storage::Sample::TakeAndGiveRequestSample& requests);

}  // namespace Gorlanveil::StorageSamplePrefabs
