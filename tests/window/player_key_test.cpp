// A key pressed at the window moves the player in the test yard: the window's
// events reach the game's input actions as the keyboard would.

#include "core/delay_controller.hpp"
#include "core/instance.hpp"
#include "core/sequence_controller.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/transform.hpp"
#include "engine/scene/scene_manager.hpp"
#include "player/player.hpp"
#include "window_fixture.hpp"

namespace window_testing {
namespace {

using engine::Vector3;
using Ondravex::PlayerController::Player;

class PlayerKeyTest : public WindowTest {
protected:
    PlayerKeyTest() {
        Ondravex::DelayController::Init();
        Ondravex::SequenceController::Init();
        engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
        engine::InputActionAsset::LoadAll();
    }
    ~PlayerKeyTest() override { engine::SetContentFolder({}); }
};

TEST_F(PlayerKeyTest, AScriptedKeyPressMovesThePlayerRigOfTheTestScene) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("PlayerTest"));
    runner->RunFrames(10);
    Player* player = Instance::Get<Player>();
    ASSERT_NE(player, nullptr);
    const Vector3 start = player->transform().position();
    // Where the body faces once the window's pointer has settled.
    const Vector3 forward = player->transform().forward();
    // Left alone, the rig stands still.
    runner->RunFrames(20);
    EXPECT_NEAR((player->transform().position() - start).Magnitude(), 0.0f, 0.01f);

    window.PostKey(engine::KeyCode::W, true);
    runner->RunFrames(30);
    window.PostKey(engine::KeyCode::W, false);
    runner->RunFrames(30);
    // Over the ground: the mover lifts its feet a skin clear of it as it walks.
    const Vector3 moved =
        Vector3::ProjectOnPlane(player->transform().position() - start, Vector3::up);
    const float ahead = Vector3::Dot(moved, forward);
    EXPECT_GT(ahead, 0.5f);
    EXPECT_NEAR((moved - forward * ahead).Magnitude(), 0.0f, 0.02f) << "it walked straight on";
    // The key came up: it stops again.
    const Vector3 stopped = player->transform().position();
    runner->RunFrames(20);
    EXPECT_NEAR((player->transform().position() - stopped).Magnitude(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace window_testing
