/*
 * Tests the on-screen buttons of SceneChangeHelper by tapping them and seeing which scene becomes
 * active. The fixture registers four scenes that hold nothing but the helper and puts them in the
 * build list, so a button's build index is also an index into kScenes. Open and Tap run the frames
 * that loads and input need, and the build counter tells a reload from a scene that simply stayed
 * open.
 */
#include "shell/scene_change_helper.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/gui/gui.hpp"
#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/screen.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::SceneManager;

// Four scenes in build order, each with the helper and nothing else.
class SceneChangeHelperTest : public testing_support::EngineTest {
protected:
    // Registering only stores a builder, which runs when its scene is loaded. The name is captured
    // by copy because the builder outlives the loop.
    SceneChangeHelperTest() {
        for (const std::string& name : kScenes) {
            SceneManager::Register(name, [this, name](engine::Scene&) {
                ++builds[name];
                engine::GameObject::Create("Helper").AddComponent<SceneChangeHelper>();
            });
        }
        SceneManager::SetBuildList(kScenes);
    }
    // The load takes effect in the next frame, so the scene is active when this returns.
    void Open(const std::string& name) {
        SceneManager::LoadScene(name);
        RunFrames(1);
    }
    // A press and release at the middle of the rect, as a player would tap it.
    void Tap(const engine::Rect& rect) {
        const engine::Vector2 middle = rect.Center();
        // GUI rects count Y down from the top, while the pointer counts it up from the bottom. The
        // middle of the first button, (85, 25), becomes (85, height - 25).
        input.MovePointer({middle.x, static_cast<float>(engine::Screen::height()) - middle.y});
        input.Hold(engine::KeyCode::Mouse0, 1);
        // Leaves enough frames for the press, the release and a scene load that follows from them.
        RunFrames(4);
    }
    static std::string Active() { return SceneManager::GetActiveScene().name(); }

    const std::vector<std::string> kScenes{"Harbor Day", "Harbor Night", "Sea Day", "Sea Night"};
    // Counts how often each scene was built. A reload of the active scene leaves its name
    // unchanged and shows only here.
    std::map<std::string, int> builds;
};

TEST_F(SceneChangeHelperTest, DrawsItsFourButtonsInEveryPass) {
    Open("Harbor Day");
    // One more frame after opening. The list must still hold four entries, so a pass replaces the
    // last one's buttons and does not add to them.
    RunFrames(1);
    const auto drawn = engine::GUI::drawList();
    ASSERT_EQ(drawn.size(), 4u);
    const std::vector<std::pair<engine::Rect, std::string>> expected = {
        {{10, 10, 150, 30}, "Harbor/Calm Day"},
        {{10, 50, 150, 30}, "Harbor/Stormy Night"},
        {{10, 90, 150, 30}, "Sea/Calm Day"},
        {{10, 130, 150, 30}, "Sea/Stormy Night"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(drawn[i].position, expected[i].first);
        EXPECT_EQ(drawn[i].label, expected[i].second);
    }
}

TEST_F(SceneChangeHelperTest, AButtonOpensItsSceneByBuildIndex) {
    for (const SceneChangeHelper::SceneButton& button : SceneChangeHelper::kButtons) {
        SCOPED_TRACE(std::string(button.label));
        // From a scene that is not the button's own.
        Open(kScenes[static_cast<std::size_t>((button.buildIndex + 1) % 4)]);
        Tap(button.position);
        EXPECT_EQ(Active(), kScenes[static_cast<std::size_t>(button.buildIndex)]);
    }
}

TEST_F(SceneChangeHelperTest, TheActiveScenesButtonDoesNotReloadIt) {
    Open("Sea Day");
    ASSERT_EQ(builds["Sea Day"], 1);
    // The third button belongs to the scene at build index 2, which is the one already open.
    Tap(SceneChangeHelper::kButtons[2].position);
    EXPECT_EQ(Active(), "Sea Day");
    EXPECT_EQ(builds["Sea Day"], 1);
    EXPECT_FALSE(SceneManager::HasPendingLoad());
}

TEST_F(SceneChangeHelperTest, ATapBesideTheButtonsOpensNothing) {
    Open("Harbor Day");
    // The middle of this rect is (85, 45), in the gap between the first button, which ends at 40,
    // and the second, which starts at 50. The next tap, at (220, 25), is level with the first
    // button but beyond its right edge at 160.
    Tap({10, 40, 150, 10});
    Tap({170, 10, 100, 30});
    EXPECT_EQ(Active(), "Harbor Day");
    EXPECT_EQ(builds["Harbor Day"], 1);
}

}  // namespace
