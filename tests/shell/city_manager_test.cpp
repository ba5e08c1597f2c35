/*
 * Plays the opening cutscene of the "City" scene and follows what its end sets off: a transition
 * appears, and at its half the main record is marked and saved and the "Main" scene is loaded. The
 * fixture prepares records and timing runners before the scene opens, and its helpers step frames
 * until the director stops. The tests check the timing, that repeated endings count once, and that
 * a lost record does not hold the player back.
 */
#include "shell/city_manager.hpp"

#include <gtest/gtest.h>

#include "core/delay_controller.hpp"
#include "core/game_data.hpp"
#include "core/instance.hpp"
#include "core/sequence_controller.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/object/find.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timeline/playable_director.hpp"
#include "shell/main_data.hpp"
#include "support/engine_test.hpp"
#include "ui/transition/transition_screen.hpp"

namespace {

using Ondravex::Data::GameData;

// The "City" scene as the game opens it: the record set loaded from the
// local store, the timing runners made.
class CityTest : public testing_support::EngineTest {
protected:
    CityTest() {
        engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
        Ondravex::DelayController::Init();
        Ondravex::SequenceController::Init();
        GameData::Init();
    }
    ~CityTest() override { engine::SetContentFolder({}); }

    // Has to run before PlayCutscene, since it finds the director and makes sure it is playing;
    // otherwise the wait there would end at once.
    void OpenCity() {
        engine::SceneManager::LoadScene("City");
        RunFrames(1);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "City");
        director = engine::FindObjectOfType<engine::PlayableDirector>();
        ASSERT_NE(director.Get(), nullptr);
        ASSERT_TRUE(director->isPlaying());
    }
    // Frames until the opening cutscene has played to its end.
    void PlayCutscene() {
        // A null director counts as finished too: leaving the scene can destroy it before the
        // cutscene has run out.
        ASSERT_TRUE(
            RunUntil([this] { return director.Get() == nullptr || !director->isPlaying(); }));
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    // Dereferences the registry's entry, so it may not be called once the record has been reset.
    static MainData& Main() { return *Instance::Get<MainData>(); }

    // A Ref and not a plain pointer, so that it reads null after its scene is gone.
    engine::Ref<engine::PlayableDirector> director;
};

TEST_F(CityTest, TheCutscenesEndMarksTheRecordAndLoadsMainAtTheTransitionsHalf) {
    OpenCity();
    PlayCutscene();
    RunFrames(1);
    auto* screen = engine::FindObjectOfType<Ondravex::UI::Transitions::TransitionScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->ProgressBarRoot->activeSelf());
    EXPECT_FALSE(screen->Label->gameObject().activeSelf());

    // The half of a 4 s transition is 2 s after its start.
    RunFor(1.9f);
    EXPECT_EQ(ActiveScene(), "City");
    EXPECT_FALSE(Main().FirstCutsceneCompleted);
    // 1.9 s and 0.2 s make 2.1 s, so the half falls within this step: nothing is marked before it,
    // and the record is marked after it.
    RunFor(0.2f);
    EXPECT_TRUE(Main().FirstCutsceneCompleted);
    // The stored text is compared as well, which shows that the mark was saved and not just set in
    // memory.
    EXPECT_EQ(engine::Prefs::GetString("Main1.0"),
              R"({"FirstCutsceneCompleted":true,"FirstOpen":true})");
    RunFrames(1);
    EXPECT_EQ(ActiveScene(), "Main");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CityTest, TheSceneIsLeftOnceWhateverCallsTheEndAgain) {
    OpenCity();
    int saves = 0;
    Main().ListenOnSaved([&saves] { ++saves; });
    auto* manager = engine::FindObjectOfType<CityManager>();
    ASSERT_NE(manager, nullptr);
    // Two calls by hand while the cutscene is playing, with its own end possibly to follow. The
    // five seconds run later outlast a 4 s transition, so a second one would show up as another
    // save.
    manager->OnCutsceneCompleted();
    manager->OnCutsceneCompleted();
    PlayCutscene();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Main"; }));
    RunFor(5.0f);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(CityTest, WithoutItsRecordThePlayerStillGoesOnAndTheFaultIsLogged) {
    OpenCity();
    // The set's records are gone; the registry's entry reads null.
    GameData::Main().reset();
    PlayCutscene();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Main"; }));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "The opening cutscene could not be marked as seen: no MainData record"));
}

}  // namespace
