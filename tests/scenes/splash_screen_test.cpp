/*
 * Boots the engine with the game's content on a simulated platform, runs a frame or two and
 * inspects the scene that comes up. The fixture sets the content folder before a test calls Boot.
 * The tests then reach objects through the instance registry or a scene search, and end by
 * counting logged errors and warnings, so a scene that looks right but complains while being built
 * still fails.
 */
#include "shell/splash_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/instance.hpp"
#include "engine/app/application.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "shell/settings_menu.hpp"
#include "sound/sound_controller.hpp"
#include "sound/sound_manager.hpp"
#include "support/engine_test.hpp"
#include "ui/menu_manager.hpp"

namespace {

class SplashScreenTest : public testing_support::EngineTest {
protected:
    SplashScreenTest() { engine::SetContentFolder(GORLANVEIL_CONTENT_DIR); }
    ~SplashScreenTest() override { engine::SetContentFolder({}); }
};

TEST_F(SplashScreenTest, OpensWithTheSoundLibraryPlayingAndAUIRoot) {
    engine::Runtime::Boot();
    RunFrames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "SplashScreen");
    Ondravex::Sounds::SoundController* sound = Ondravex::Sounds::SoundManager::singleton.Get();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->BackgroundMusic(), nullptr);
    EXPECT_TRUE(sound->BackgroundMusic()->isPlaying());
    EXPECT_NE(Instance::Get<Ondravex::UI::MenuManager>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// On phones no record exists while the scene is built, so its menu must not
// read any then (that would log an error); it waits hidden for the first run.
TEST_F(SplashScreenTest, ItsSettingsMenuIsTheSplashsOneHiddenAndReadsNoRecordWhenMade) {
    for (const auto platform :
         {engine::RuntimePlatform::Desktop, engine::RuntimePlatform::Android}) {
        SCOPED_TRACE(engine::ToString(platform));
        // Reset comes first, then the platform, then Boot, so the scene is built under the
        // platform being tested. Clearing the log before Boot limits the counts below to this
        // pass.
        engine::Runtime::ResetAll();
        engine::Application::SetPlaying(true);
        engine::Application::SetPlatform(platform);
        log.Clear();
        engine::Runtime::Boot();
        RunFrames(1);
        const SplashScreen* splash = engine::FindObjectOfType<SplashScreen>();
        ASSERT_NE(splash, nullptr);
        // The cast gives null for an unset reference as well as for an object of another type, so
        // one assertion covers both.
        auto* menu = dynamic_cast<SettingsMenu*>(splash->SettingsMenu.Get());
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->SyncDataOnCreate);
        EXPECT_FALSE(menu->data);
        EXPECT_FALSE(menu->IsShowing());
        EXPECT_FALSE(menu->Menu->activeSelf());
        // Listed with the UI root, so an open menu counts as one.
        const auto* root = Instance::Get<Ondravex::UI::MenuManager>();
        ASSERT_NE(root, nullptr);
        // Compares addresses: this very menu must be listed, not merely some other settings menu.
        EXPECT_TRUE(std::any_of(root->Menus.begin(), root->Menus.end(),
                                [menu](const auto& listed) { return listed.Get() == menu; }));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
}

}  // namespace
