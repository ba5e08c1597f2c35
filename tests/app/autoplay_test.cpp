/*
 * Runs the game from its first scene with an Autoplay player ticking after each frame, and checks
 * what the player does about the first-run settings menu. Start resets and boots the runtime, Play
 * advances it until a condition holds, and Shown and InScene are the conditions the tests wait
 * for. Each test then compares the player's whole output, so a line too many or one repeated fails
 * it.
 */
#include "app/autoplay.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/runtime.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "memory_stream.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "shell/settings_menu.hpp"
#include "shell/splash_screen.hpp"
#include "support/engine_test.hpp"

namespace app {
namespace {

// The game from its first scene, with the player looking after every frame
// as a headless run has it.
class AutoplayTest : public testing_support::EngineTest {
protected:
    AutoplayTest() { engine::SetContentFolder(GORLANVEIL_CONTENT_DIR); }
    ~AutoplayTest() override { engine::SetContentFolder({}); }

    // The platform is set before Boot, so the start-up already runs under it.
    void Start(engine::RuntimePlatform platform) {
        engine::Runtime::ResetAll();
        engine::Application::SetPlaying(true);
        engine::Application::SetPlatform(platform);
        engine::Runtime::Boot();
    }

    // Frames until `done` holds; false when the limit ran out first.
    static bool Play(Autoplay& player, const std::function<bool()>& done, int frameLimit) {
        // The condition is tested before each frame and once more after the last, so a condition
        // met by the final frame still counts.
        for (int frame = 0; frame < frameLimit; ++frame) {
            if (done()) return true;
            engine::Runtime::Frame(1.0f / 60.0f);
            player.Tick();
        }
        return done();
    }

    // Null while no splash exists or when its menu is not a SettingsMenu; Shown then reads as
    // false, so it can be polled from the first frame.
    static SettingsMenu* FirstRunMenu() {
        SplashScreen* splash = engine::FindObjectOfType<SplashScreen>();
        return splash != nullptr ? dynamic_cast<SettingsMenu*>(splash->SettingsMenu.Get())
                                 : nullptr;
    }
    static bool Shown() {
        SettingsMenu* menu = FirstRunMenu();
        return menu != nullptr && menu->IsShowing();
    }
    static bool InScene(const char* name) {
        return engine::SceneManager::GetActiveScene().name() == name;
    }
    // Up to the longest start-up of the splash at 60 frames a second.
    static constexpr int kStartUpFrames = 1800;
};

TEST_F(AutoplayTest, AcceptsTheFirstRunSettingsThroughTheCloseButtonAndTheGameGoesOn) {
    // Both rounds must show the menu, so the Android round relies on Start leaving nothing of the
    // Desktop round's accepted settings.
    for (const auto platform :
         {engine::RuntimePlatform::Desktop, engine::RuntimePlatform::Android}) {
        SCOPED_TRACE(engine::ToString(platform));
        Start(platform);
        MemoryStream out;
        Autoplay player(true, out.File());
        bool seenShown = false;
        ASSERT_TRUE(Play(
            player,
            [&] {
                // The menu is closed again by the time City is active, so its appearance has to be
                // noted along the way.
                seenShown = seenShown || Shown();
                return InScene("City");
            },
            kStartUpFrames));
        EXPECT_TRUE(seenShown);
        EXPECT_EQ(out.Text(), std::string(Autoplay::kSettingsAccepted) + "\n");
        // Closing the menu saves the player's settings and name.
        EXPECT_TRUE(engine::Prefs::HasKey("GameSettings1.0"));
        EXPECT_TRUE(engine::Prefs::HasKey("User1.0"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(AutoplayTest, WithoutPlayingItSaysOnceThatTheMenuWaitsForThePlayer) {
    Start(engine::RuntimePlatform::Desktop);
    MemoryStream out;
    Autoplay watcher(false, out.File());
    ASSERT_TRUE(Play(watcher, Shown, kStartUpFrames));
    // The condition never holds, so this plays all 600 frames, 10 seconds at 60 a second, and the
    // result says nothing. The line must not be repeated in that time.
    Play(
        watcher, [] { return false; }, 600);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(InScene(SplashScreen::kSceneName.data()));
    EXPECT_EQ(out.Text(), std::string(Autoplay::kWaitingForPlayer) + "\n");
}

// A press that cannot close the menu is reported, never taken for accepted.
TEST_F(AutoplayTest, AMenuItCannotCloseIsReportedAndLeftOpen) {
    // Each case damages the close button in its own way and names the one line the player must
    // then write.
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&)> breakButton;
        const char* line;
    };
    const Case cases[] = {
        {"a close button that does not answer",
         [](engine::GameObject& close) {
             close.GetComponent<engine::Button>()->SetInteractable(false);
         },
         Autoplay::kSettingsNotClosed},
        {"no close button", [](engine::GameObject& close) { engine::DestroyImmediate(&close); },
         Autoplay::kNoCloseButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(engine::RuntimePlatform::Desktop);
        // One frame is played so that the splash and its menu can be found, and the button is
        // broken before the player's first tick.
        engine::Runtime::Frame(1.0f / 60.0f);
        SettingsMenu* menu = FirstRunMenu();
        ASSERT_NE(menu, nullptr);
        engine::Transform* close =
            menu->transform().Find(Gorlanveil::UIPrefabs::kSettingsMenuCloseButton);
        ASSERT_NE(close, nullptr);
        c.breakButton(close->gameObject());
        MemoryStream out;
        Autoplay player(true, out.File());
        ASSERT_TRUE(Play(player, Shown, kStartUpFrames));
        // Another 120 frames, 2 seconds, give the player time to try again; the menu must stay
        // open and the report must still be a single line.
        Play(
            player, [] { return false; }, 120);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(out.Text(), std::string(c.line) + "\n");
    }
}

}  // namespace
}  // namespace app
