#pragma once
// A fresh engine with the timing runners, the game's content (sound library,
// input actions, player settings) and the player's test yard: flat ground, a
// wall 10 m ahead of the spawn point, a ramp and a steep slope, the rig at
// the origin facing +Z, a UI root with the on-screen controls. Frames are
// 1/60 s and input comes from the harness's scripted devices.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "core/delay_controller.hpp"
#include "core/game_data.hpp"
#include "core/instance.hpp"
#include "core/local_data_provider.hpp"
#include "core/sequence_controller.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/transform.hpp"
#include "engine/scene/scene_manager.hpp"
#include "player/first_person_controller.hpp"
#include "player/player.hpp"
#include "player/player_control_menu.hpp"
#include "player/player_input_controller.hpp"
#include "player/third_person_controller.hpp"
#include "support/engine_test.hpp"
#include "ui/menu_manager.hpp"

namespace player_testing {

using Ondravex::PlayerController::Player;
using Ondravex::PlayerController::FirstPerson::FirstPersonController;
using Ondravex::PlayerController::ThirdPerson::ThirdPersonController;
using Ondravex::PlayerController::UI::PlayerControlMenu;

inline std::string Show(engine::Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected,
                                       float tolerance) {
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

// The body's heading in degrees, in (-180, 180].
inline float Yaw(const engine::Transform& transform) {
    float yaw = transform.eulerAngles().y;
    if (yaw > 180) yaw -= 360;
    return yaw;
}

// Where the player's feet rest on flat ground: its mover keeps a skin clear of it.
inline constexpr float kRestHeight = 0.05f;

class PlayerRigTest : public testing_support::EngineTest {
protected:
    PlayerRigTest() {
        Ondravex::DelayController::Init();
        Ondravex::SequenceController::Init();
        engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
        engine::InputActionAsset::LoadAll();
        // The records the yard's storages keep their slots in, as the game's start builds them.
        Ondravex::Data::GameData::DataProvider() =
            std::make_shared<Ondravex::Data::LocalDataProvider>();
        Ondravex::Data::GameData::GetNewInstance(true);
    }
    ~PlayerRigTest() override { engine::SetContentFolder({}); }

    // Loads the yard and runs its first frame; the player is then in first person.
    Player& LoadYard() {
        EXPECT_TRUE(engine::SceneManager::LoadScene("PlayerTest"));
        RunFrames(1);
        Player* player = Instance::Get<Player>();
        EXPECT_NE(player, nullptr);
        return *player;
    }

    static FirstPersonController& FirstPersonOf(Player& player) { return *player.FirstPerson; }
    static ThirdPersonController& ThirdPersonOf(Player& player) { return *player.ThirdPerson; }
    static Ondravex::UI::MenuManager& Root() { return *Ondravex::UI::MenuManager::singleton; }
    static PlayerControlMenu& Controls() { return *Instance::Get<PlayerControlMenu>(); }
};

}  // namespace player_testing
