/*
 * Builds the shared part of a test scene in one pass: sound, light and ground first, then the
 * player, then the UI, whose interaction hub is handed the controls menu. A missing root or hub is
 * skipped, and the rest of the yard still stands.
 */
#include "scenes/world_test_yard.hpp"

#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "player/interaction/interaction.hpp"
#include "scenes/prefabs/interaction_prefabs.hpp"
#include "scenes/prefabs/player_prefabs.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "sound/sound_controller.hpp"
#include "ui/menu_manager.hpp"

namespace Gorlanveil::WorldTest {

using engine::GameObject;

Ondravex::PlayerController::Player* BuildYard(float halfWidth, engine::Vector3 spawn,
                                              engine::Quaternion facing) {
    Ondravex::Sounds::SoundController::CreateWithDefaultSettings();

    SolidPrefabs::AddDaylight();
    // The slab is 1 thick and centred at -0.5, which puts its top at 0; a half width of 15 gives a
    // ground of 30 by 30.
    SolidPrefabs::Box("Ground", {0, -0.5f, 0}, {halfWidth * 2, 1, halfWidth * 2},
                      SolidPrefabs::kGround);

    Ondravex::PlayerController::Player* player = PlayerPrefabs::CreatePlayer(spawn, facing);

    if (Ondravex::UI::MenuManager* root = UIPrefabs::CreateUIRoot()) {
        auto* controls = PlayerPrefabs::CreateControls(*root);
        if (Ondravex::Interactable::Interaction* hub =
                UIPrefabs::CreateInteraction(root->transform())) {
            hub->ControlMenu = controls;
            // Switched on only after ControlMenu is set, and before the root is.
            hub->gameObject().SetActive(true);
        }
        root->gameObject().SetActive(true);
    }
    // Not checked for null here.
    return player;
}

}  // namespace Gorlanveil::WorldTest
