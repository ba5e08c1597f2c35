// "StorageSample": the storage samples in a small yard. The player spawns at
// the origin with the backpack and hot bar; the sample buttons down the left
// edge open the chest beside the inventory, show the crafting table, and ask
// for or offer items through the inventory's request panel. The chest is the sample chest
// under "ExternalStorage1"; the table crafts by the content's recipes.

#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "scenes/prefabs/player_prefabs.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"
#include "scenes/prefabs/storage_prefabs.hpp"
#include "scenes/prefabs/storage_sample_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "sound/sound_controller.hpp"
#include "storage/sample/chest.hpp"
#include "storage/sample/crafting_receipt_sample.hpp"
#include "storage/sample/take_and_give_request_sample.hpp"

namespace {

using engine::GameObject;
using Ondravex::Storage::Item;
using Ondravex::Storage::Sample::TakeAndGiveRequestSample;

// One entry per piece; keys no content defines are left out.
std::vector<engine::Ref<Item>> Pieces(const std::vector<std::string>& keys) {
    std::vector<engine::Ref<Item>> pieces;
    for (const std::string& key : keys)
        if (Item* item = engine::Assets::Find<Item>(key)) pieces.emplace_back(item);
    return pieces;
}

void BuildStorageSample(engine::Scene&) {
    Ondravex::Sounds::SoundController::CreateWithDefaultSettings();

    Gorlanveil::SolidPrefabs::AddDaylight();
    Gorlanveil::SolidPrefabs::Box("Ground", {0, -0.5f, 0}, {30, 1, 30},
                                  Gorlanveil::SolidPrefabs::kGround);

    auto* player = Gorlanveil::PlayerPrefabs::CreatePlayer(engine::Vector3::zero,
                                                           engine::Quaternion::identity);
    GameObject& dropPoint =
        GameObject::Create("Drop Point", player ? &player->gameObject() : nullptr);
    dropPoint.transform().SetLocalPosition({0, 0.5f, 1.5f});

    GameObject& chestObject = Gorlanveil::SolidPrefabs::Box(
        "Chest", {0, 0.5f, 4}, {1.2f, 1, 0.8f}, Gorlanveil::SolidPrefabs::kWood);
    auto& chest = chestObject.AddComponent<Ondravex::Storage::Sample::Chest>();
    chest.SlotCount = 12;

    GameObject& requestObject = GameObject::Create("Sample Requests");
    auto& requests = requestObject.AddComponent<TakeAndGiveRequestSample>();
    requests.TakeRequest = Pieces({"Rope", "Rope", "Seashell"});
    requests.GiveItems = Pieces({"Wood", "Wood", "Wood", "Wood", "Wood", "Stone", "Stone"});

    Ondravex::UI::MenuManager* root = Gorlanveil::UIPrefabs::CreateUIRoot();
    if (root == nullptr) return;
    Gorlanveil::PlayerPrefabs::CreateControls(*root);
    if (auto* backpack =
            Gorlanveil::StoragePrefabs::CreateBackpack(*root, &dropPoint.transform())) {
        Gorlanveil::StorageSamplePrefabs::CreateExternalStorageUI(*backpack);
        Gorlanveil::StorageSamplePrefabs::CreateRequestPanel(*backpack);
        auto* table = Gorlanveil::StorageSamplePrefabs::CreateCraftingTable(
            *root, *backpack,
            Ondravex::Storage::Sample::CraftingReceiptSample::Load(
                Gorlanveil::StorageSamplePrefabs::kReceipts));
        Gorlanveil::StorageSamplePrefabs::CreateHeldItemLabel(*root);
        if (table != nullptr)
            Gorlanveil::StorageSamplePrefabs::CreateSampleButtons(*root, chest, *table, requests);
    }
    root->gameObject().SetActive(true);
}

const engine::SceneRegistration kStorageSample("StorageSample", &BuildStorageSample);

}  // namespace
