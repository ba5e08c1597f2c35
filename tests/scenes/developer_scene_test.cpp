// The developer scene opens cleanly with every test component at work: the
// scene switcher's buttons drawn, the path round the wall found and followed,
// the clouds placed, and a button taking the game to its scene.

#include <gtest/gtest.h>

#include "engine/gui/gui.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/screen.hpp"
#include "shell/cloud_behavior_test.hpp"
#include "shell/cloud_core_test.hpp"
#include "shell/navmesh_path_test.hpp"
#include "shell/scene_change_helper.hpp"
#include "support/engine_test.hpp"

namespace {

// Each test gets a freshly loaded developer scene that has already run two frames, enough for its
// buttons to be drawn and its path to be computed.
class DeveloperSceneTest : public testing_support::EngineTest {
protected:
    DeveloperSceneTest() {
        engine::SceneManager::LoadScene("Developer");
        RunFrames(2);
    }
};

TEST_F(DeveloperSceneTest, OpensWithEveryTestComponentAtWorkAndNothingLogged) {
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Developer");
    // Expects one drawn item for each entry in the button table, and nothing else on the GUI.
    EXPECT_EQ(engine::GUI::drawList().size(), SceneChangeHelper::kButtons.size());
    EXPECT_FALSE(engine::FindObjectsOfType<CloudBehaviorTest>(true).empty());
    EXPECT_FALSE(engine::FindObjectsOfType<CloudCoreTest>(true).empty());

    auto* path = engine::FindObjectOfType<NavmeshPathTest>();
    ASSERT_NE(path, nullptr);
    // A straight path has just two points, so a third proves that the route bends round something.
    ASSERT_GE(path->points.size(), 3u);
    ASSERT_NE(path->SampleFollower.Get(), nullptr);
    // Kept as a copy, so it stays put while the follower moves on.
    const engine::Vector3 before = path->SampleFollower->position();
    RunFor(1.0f);
    EXPECT_GT(engine::Vector3::Distance(path->SampleFollower->position(), before), 0.5f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DeveloperSceneTest, AButtonTakesTheGameToItsScene) {
    const SceneChangeHelper::SceneButton& main = SceneChangeHelper::kButtons[2];
    const engine::Vector2 middle = main.position.Center();
    // Button rectangles measure y down from the top of the screen, while the pointer measures it
    // up from the bottom. On a screen 600 high, a button centred at y = 50 is clicked at 550.
    input.MovePointer({middle.x, static_cast<float>(engine::Screen::height()) - middle.y});
    input.Hold(engine::KeyCode::Mouse0, 1);
    RunFrames(4);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(),
              engine::SceneManager::BuildList()[static_cast<std::size_t>(main.buildIndex)]);
}

}  // namespace
