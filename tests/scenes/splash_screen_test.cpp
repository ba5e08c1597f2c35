#include <gtest/gtest.h>

#include "core/instance.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/scene_manager.hpp"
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

}  // namespace
