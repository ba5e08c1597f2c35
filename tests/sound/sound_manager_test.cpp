/*
 * Calls SoundManager's static functions while scenes come and go, and checks which controller
 * answers and what is heard. Tests register scene builders, load them by name and advance frames,
 * then read the manager, the mixer or the music source. The link between them is the static
 * singleton: a controller with persistent settings keeps it across loads, while one without gives
 * it up to the next scene's. Builders capture test locals by reference, so a scene has to be
 * loaded while those locals exist.
 */
#include "sound/sound_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/find.hpp"
#include "engine/scene/scene_manager.hpp"
#include "sound/background_music_override.hpp"
#include "sound/ox_sound_controller.hpp"
#include "sound_test.hpp"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::LogLevel;
using engine::SceneManager;
using Ondravex::Sounds::BackgroundMusicOverride;
using Ondravex::Sounds::ClipPlayer;
using Ondravex::Sounds::OXSoundController;
using Ondravex::Sounds::SoundController;
using Ondravex::Sounds::SoundManager;
using Ondravex::Sounds::SoundSettings;

class SoundManagerTest : public sound_testing::SoundTest {
protected:
    // The frame after the load lets the new scene's objects run before the test looks at them. A
    // failed ASSERT here returns from this helper alone, so the calling test runs on.
    void Load(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        RunFrames(1);
    }
    // Dereferences without a check, so a controller has to be live when this is called.
    static SoundController& Live() { return *SoundManager::singleton.Get(); }
};

TEST_F(SoundManagerTest, EveryCallWithoutALiveControllerWarnsAndDoesNothing) {
    AudioClip& clip = Clip("clip");
    // The first string is the name the warning must carry: overloads share one, and so do a
    // volume's getter and setter. The FAIL() callbacks catch a completion that is reported
    // although nothing was played. Volume getters must fall back to 1 and looped calls to null.
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"Play", [] { SoundManager::Play("Click"); }},
        {"Play", [&] { SoundManager::Play(&clip, 0.5f); }},
        {"PlayAt", [] { SoundManager::PlayAt("Click", engine::Vector3{}); }},
        {"PlayLooped", [] { EXPECT_EQ(SoundManager::PlayLooped("Ship_Idle"), nullptr); }},
        {"PlayLooped", [&] { EXPECT_EQ(SoundManager::PlayLooped(&clip, 1, 1), nullptr); }},
        {"PlayLoopedAt",
         [] { EXPECT_EQ(SoundManager::PlayLoopedAt("Ship_Idle", engine::Vector3{}), nullptr); }},
        {"PlayLoopedAt",
         [&] { EXPECT_EQ(SoundManager::PlayLoopedAt(&clip, engine::Vector3{}), nullptr); }},
        {"PlayFocusedBackgroundMusic", [&] { SoundManager::PlayFocusedBackgroundMusic(&clip); }},
        {"PlayFocusedBackgroundMusic",
         [&] { SoundManager::PlayFocusedBackgroundMusic(&clip, 1, 2, [] { FAIL(); }); }},
        {"ReleaseFocusedBackgroundMusic", [] { SoundManager::ReleaseFocusedBackgroundMusic(); }},
        {"ReleaseFocusedBackgroundMusic",
         [] { SoundManager::ReleaseFocusedBackgroundMusic(false); }},
        {"ReleaseFocusedBackgroundMusic", [] { SoundManager::ReleaseFocusedBackgroundMusic(3); }},
        {"ReleaseFocusedBackgroundMusic",
         [] { SoundManager::ReleaseFocusedBackgroundMusic(2, false, [] { FAIL(); }); }},
        {"PauseBackgroundMusic", [] { SoundManager::PauseBackgroundMusic(); }},
        {"PauseBackgroundMusic", [] { SoundManager::PauseBackgroundMusic(1, [] { FAIL(); }); }},
        {"ResumeBackgroundMusic", [] { SoundManager::ResumeBackgroundMusic(); }},
        {"ResumeBackgroundMusic", [] { SoundManager::ResumeBackgroundMusic(1, [] { FAIL(); }); }},
        {"RandomizeBackgroundMusic", [] { SoundManager::RandomizeBackgroundMusic(); }},
        {"RandomizeBackgroundMusic",
         [] { SoundManager::RandomizeBackgroundMusic(1, [] { FAIL(); }); }},
        {"OverrideBackgroundMusics", [&] { SoundManager::OverrideBackgroundMusics({&clip}); }},
        {"BackgroundMusicVolume", [] { EXPECT_EQ(SoundManager::BackgroundMusicVolume(), 1.0f); }},
        {"BackgroundMusicVolume", [] { SoundManager::SetBackgroundMusicVolume(0.2f); }},
        {"SoundVolume", [] { EXPECT_EQ(SoundManager::SoundVolume(), 1.0f); }},
        {"SoundVolume", [] { SoundManager::SetSoundVolume(0.2f); }},
    };
    for (const auto& [operation, call] : calls) {
        SCOPED_TRACE(operation);
        // Cleared per call, so the exact match below means one warning from this call and no
        // leftovers.
        log.Clear();
        call();
        EXPECT_EQ(log.Messages(LogLevel::Warning),
                  (std::vector<std::string>{"SoundManager." + operation +
                                            ": no sound controller is live; nothing happens"}));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    // Three more seconds give a callback or sound that was wrongly scheduled time to show itself
    // before the mixer is checked.
    RunFor(3.0f);
    EXPECT_TRUE(AudioMixer::Voices().empty());

    // A clip played at a point needs no controller.
    log.Clear();
    // Unlike PlayAt with a key, which warns in the table above, this overload is handed its clip
    // and has nothing to look up.
    SoundManager::PlayAt(&clip, engine::Vector3{1, 0, 0}, 0.3f);
    ASSERT_EQ(AudioMixer::Voices().size(), 1u);
    EXPECT_FLOAT_EQ(AudioMixer::Voices()[0].volume, 0.3f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SoundManagerTest, APersistentControllerOutlivesItsSceneAndALaterOneRemovesItself) {
    AudioClip& click = Clip("click");
    AudioClip& engineLoop = Clip("engine loop", 4.0f);
    AudioClip& horn = Clip("horn");
    SoundSettings& first = Settings("First Settings");
    // Settings() turns this off, so a controller meant to outlive its scene needs it set again
    // before the scene loads.
    first.Persistent = true;
    first.Clips = {{.Key = "Click", .Clip = &click}, {.Key = "Ship_Idle", .Clip = &engineLoop}};
    first.BackgroundMusics = {&Clip("harbour", 40.0f)};
    SoundSettings& second = Settings("Second Settings");
    second.Persistent = true;
    // Ship_Horn exists in the second settings alone, which lets the lookup at the end tell whose
    // clips are in use.
    second.Clips = {{.Key = "Ship_Horn", .Clip = &horn}};
    second.BackgroundMusics = {&Clip("other", 40.0f)};
    SceneManager::Register("Harbour", [&](engine::Scene&) { MakeController(first); });
    SceneManager::Register("Sea", [&](engine::Scene&) { MakeController(second); });

    Load("Harbour");
    SoundController* controller = &Live();
    const std::shared_ptr<ClipPlayer> engineSound = SoundManager::PlayLooped("Ship_Idle");
    const float musicTime = controller->BackgroundMusic()->time();

    Load("Sea");
    RunFrames(1);
    ASSERT_EQ(SoundManager::singleton.Get(), controller);
    EXPECT_EQ(engine::FindObjectsOfType<SoundController>().size(), 1u)
        << "the second scene's controller removed itself";
    EXPECT_TRUE(engineSound->Source()->isPlaying());
    EXPECT_GT(controller->BackgroundMusic()->time(), musicTime) << "the music runs on";
    EXPECT_EQ(controller->BackgroundMusic()->clip()->name, "harbour");

    log.Clear();
    SoundManager::Play("Ship_Horn");
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"Can't find sound with key : Ship_Horn"}));
    SoundManager::Play("Click");
    // Still 1, from the missing horn: the log was not cleared, so Click added no error of its own.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SoundManagerTest, ANonPersistentControllerEndsWithItsSceneAndTheNextOneTakesOver) {
    // Both settings keep Persistent false as the helper leaves it, which is what ties each
    // controller to its scene.
    SoundSettings& first = Settings("First Settings");
    SoundSettings& second = Settings("Second Settings");
    SceneManager::Register("Harbour", [&](engine::Scene&) { MakeController(first); });
    SceneManager::Register("Sea", [&](engine::Scene&) { MakeController(second); });

    Load("Harbour");
    // A Ref, not an address: the next controller may reuse the freed memory.
    const engine::Ref<SoundController> firstController = &Live();
    Load("Sea");
    ASSERT_NE(SoundManager::singleton.Get(), nullptr);
    EXPECT_FALSE(firstController) << "the first scene's controller ended with it";
    EXPECT_EQ(Live().Settings.Get(), &second);
}

TEST_F(SoundManagerTest, TheOXControllerPushesItsSlidersOnTheFirstFrameAndOnEachChange) {
    SoundSettings& settings = Settings();
    settings.Persistent = true;
    OXSoundController* pushing = nullptr;
    SceneManager::Register("Harbour", [&](engine::Scene&) {
        engine::GameObject& object = engine::GameObject::Create("Sound Controller");
        // Inactive while the fields are filled, so start-up finds the settings and both slider
        // values in place.
        object.SetActive(false);
        // Kept for use after the builder returns; the persistent settings keep the object alive
        // through the later load of Sea.
        pushing = &object.AddComponent<OXSoundController>();
        pushing->Settings = &settings;
        pushing->MVol = 0.6f;
        pushing->SVol = 0.4f;
        object.SetActive(true);
    });
    SceneManager::Register("Sea", [&](engine::Scene&) {
        auto& later = MakeController<OXSoundController>(settings);
        // 0.1 matches no volume expected in this test, so a push from this second controller would
        // show up in the checks at the end.
        later.MVol = 0.1f;
        later.SVol = 0.1f;
    });

    Load("Harbour");
    EXPECT_FLOAT_EQ(SoundManager::BackgroundMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.4f);

    pushing->MVol = 0.3f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(SoundManager::BackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.4f);

    // Another code path changes the volume; the slider, unchanged, leaves it be.
    SoundManager::SetSoundVolume(0.9f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.9f);

    Load("Sea");
    RunFrames(1);
    EXPECT_EQ(SoundManager::singleton.Get(), pushing);
    EXPECT_FLOAT_EQ(SoundManager::BackgroundMusicVolume(), 0.3f)
        << "the removed copy pushes nothing";
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.9f);
}

TEST_F(SoundManagerTest, TheOverrideStartsFirstAndSoActsOnlyOnAControllerFromAnEarlierScene) {
    AudioClip& harbour = Clip("harbour", 40.0f);
    // Short enough to reach its end within the test. The 40 s of harbour are not, so a change away
    // from harbour is not a track running out.
    AudioClip& storm = Clip("storm", 4.0f);
    SoundSettings& settings = Settings();
    settings.Persistent = true;
    settings.BackgroundMusics = {&harbour};
    // Each scene makes its controller before its override; their start order still puts
    // the override first.
    const auto build = [&](const std::vector<engine::Ref<AudioClip>>& tracks) {
        // The tracks are copied because the parameter refers to a list that is gone once the
        // registering statement ends; settings lives as long as the test, so a reference does.
        return [&settings, tracks](engine::Scene&) {
            MakeController(settings);
            auto& music =
                engine::GameObject::Create("Music").AddComponent<BackgroundMusicOverride>();
            music.BackgroundMusics = tracks;
        };
    };
    SceneManager::Register("Harbour", build({&storm}));
    SceneManager::Register("Storm", build({&storm}));
    SceneManager::Register("Calm", build({}));

    Load("Harbour");
    AudioSource& music = *Live().BackgroundMusic();
    // Twice the 1 s cross-fade, so a swap set off by the override would be over by now.
    RunFor(2.0f);
    EXPECT_EQ(music.clip(), &harbour) << "no controller yet when the first override started";

    // The cross-fade of 1 s starts while the scene loads, so its first tick is a frame later.
    Load("Storm");
    // Eight frames of 0.125 s make up the full second of the fade, which is why the volume can be
    // expected at 1.
    RunFor(1.0f);
    EXPECT_EQ(music.clip(), &storm);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    for (int advance = 0; advance < 2; ++advance) {
        // Without a restart the looping track would be back at 1 s after one length.
        music.SetTime(1.0f);
        // From 1 s the 4 s track ends after 3 of these 4 s, leaving 1 s for the advance. The
        // second round shows that a replayed track advances again as the first did.
        RunFor(4.0f);
        EXPECT_EQ(music.clip(), &storm) << "every advance replays the scene's one track";
        EXPECT_LT(music.time(), 1.0f);
    }

    Load("Calm");
    RunFor(1.0f);
    EXPECT_EQ(music.clip(), &harbour) << "an empty override brings the settings' tracks back";
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
}

}  // namespace
