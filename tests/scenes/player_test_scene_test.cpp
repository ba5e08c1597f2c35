// The player's test yard opens cleanly and the rig in it can be played in
// both views: walking, sprinting, jumping, looking and switching views raise
// no error or warning (no animator parameter or sound key is missing).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/player_rig.hpp"
#include "engine/camera/camera.hpp"
#include "engine/input/key_code.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "sound/sound_manager.hpp"

namespace {

using engine::KeyCode;

class PlayerTestSceneTest : public player_testing::PlayerRigTest {};

TEST_F(PlayerTestSceneTest, OpensWithTheRigTheControlsAndTheSoundsAndPlaysCleanly) {
    player_testing::Player& player = LoadYard();
    EXPECT_TRUE(player.IsFirstPerson);
    EXPECT_TRUE(player.Controller);
    EXPECT_TRUE(player.Input);
    EXPECT_NE(engine::Camera::main(), nullptr);
    EXPECT_NE(Ondravex::Sounds::SoundManager::singleton.Get(), nullptr);
    EXPECT_TRUE(Controls().MoveJoystick->activeInHierarchy());

    for (const bool firstPerson : {true, false}) {
        SCOPED_TRACE(firstPerson ? "first person" : "third person");
        player.SwitchPOV(firstPerson);
        input.Press(KeyCode::LeftShift);
        input.Press(KeyCode::A);
        input.MovePointer({700, 400});
        RunFor(1);
        input.Release(KeyCode::LeftShift);
        input.Hold(KeyCode::Space, 2);
        input.MovePointer({800, 420});
        RunFor(1.5f);
        input.Release(KeyCode::A);
        RunFor(0.5f);
    }

    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{});
}

}  // namespace
