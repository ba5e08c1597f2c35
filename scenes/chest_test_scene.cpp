// "ChestTest": the fish chest aboard, with its panels under a UI root and a
// developer behaviour that moves a fish into an empty chest, to try the chest
// and its requests and to see a catch kept from one run to the next.

#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "scenes/prefabs/ship_chest_prefabs.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "sound/sound_controller.hpp"
#include "storage/chest_test_supply.hpp"

namespace {

void BuildChestTest(engine::Scene&) {
    Ondravex::Sounds::SoundController::CreateWithDefaultSettings();
    Gorlanveil::SolidPrefabs::AddDaylight();

    Ondravex::UI::MenuManager* root = Gorlanveil::UIPrefabs::CreateUIRoot();
    if (root == nullptr) return;
    Gorlanveil::ChestPrefabs::CreateShipChest(*root);
    root->gameObject().SetActive(true);

    engine::GameObject& supply = engine::GameObject::Create("Chest Test Supply");
    supply.SetActive(false);
    supply.AddComponent<ChestTestSupply>().Fish =
        engine::Assets::Find<Ondravex::Storage::Item>("Sardine");
    supply.SetActive(true);
}

const engine::SceneRegistration kChestTest("ChestTest", &BuildChestTest);

}  // namespace
