/*
 * Checks how the controller starts up and how a key becomes sound: the lookup in the library, the
 * choice of clip, the source that plays it and the level it gets. A test usually fills the
 * settings, makes the controller from them and then plays through the static SoundManager, which
 * reaches it through its singleton. One-shots rotate through a pool of fixed size, while looped
 * plays have a pool of their own that starts empty. Results are read from the pooled sources, the
 * mixer's voices and the captured log.
 */
#include "sound/sound_controller.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/transform.hpp"
#include "sound/sound_manager.hpp"
#include "sound_test.hpp"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::LogLevel;
using Ondravex::Sounds::SoundController;
using Ondravex::Sounds::SoundManager;
using Ondravex::Sounds::SoundSettings;
using Ondravex::Sounds::SoundTemplate;

class SoundControllerTest : public sound_testing::SoundTest {
protected:
    // The source the next one-shot will use is the first child of the pool.
    static AudioSource& PoolSource(const SoundController& controller, int index) {
        // The index is a place among the children, and places shift with each one-shot. A
        // reference taken earlier keeps pointing at the same source.
        return *controller.ClipPools()
                    ->transform()
                    .GetChild(index)
                    .gameObject()
                    .GetComponent<AudioSource>();
    }
    // A one-shot takes the first child and moves it to the end, so the last child is the one just
    // used. This holds only once something has been played.
    static const AudioSource& LastUsed(const SoundController& controller) {
        const int count = controller.ClipPools()->transform().childCount();
        return PoolSource(controller, count - 1);
    }
};

TEST_F(SoundControllerTest, StartUpMakesTheOneShotPoolAnEmptyLoopedPoolAndTakesTheFacade) {
    SoundSettings& settings = Settings();
    // A size other than the default of 30 shows that the argument is used.
    SoundController& controller = MakeController(settings, 4);

    EXPECT_EQ(SoundManager::singleton.Get(), &controller);
    ASSERT_NE(controller.ClipPools(), nullptr);
    EXPECT_EQ(controller.ClipPools()->name, "Clip Pools");
    EXPECT_EQ(controller.ClipPools()->transform().parent(), &controller.transform());
    ASSERT_EQ(controller.ClipPools()->transform().childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const AudioSource& source = PoolSource(controller, i);
        EXPECT_EQ(source.gameObject().name, "Audio Pool");
        EXPECT_FALSE(source.playOnAwake);
        EXPECT_FALSE(source.loop);
        EXPECT_EQ(source.spatialBlend(), 0.0f);
    }
    ASSERT_NE(controller.LoopedClipPools(), nullptr);
    EXPECT_EQ(controller.LoopedClipPools()->name, "Looped Clip Pools");
    // Looped sources are added when a play needs one, so none exist at the start.
    EXPECT_EQ(controller.LoopedClipPools()->transform().childCount(), 0);
    ASSERT_NE(controller.BackgroundMusic(), nullptr);
    EXPECT_TRUE(controller.BackgroundMusic()->loop);
    EXPECT_FALSE(controller.BackgroundMusic()->isPlaying());
}

TEST_F(SoundControllerTest, TheFirstEntryOfAKeyWinsAndEachDuplicateIsLoggedOnce) {
    AudioClip& own = Clip("own click");
    AudioClip& grouped = Clip("grouped click");
    AudioClip& fromTemplate = Clip("template click");
    AudioClip& door = Clip("door");
    // Assets takes over ownership of the template; the settings below merely point at it.
    auto& block = *engine::Assets::Add(std::make_unique<SoundTemplate>("UI"));
    block.Clips = {{.Key = "Click", .Clip = &fromTemplate}, {.Key = "Door_Open", .Clip = &door}};
    SoundSettings& settings = Settings();
    // "Click" is offered three times: here, in a group and in the template. The plain entry wins
    // and the other two give one error each.
    settings.Clips = {{.Key = "Click", .Clip = &own}};
    settings.GroupedClips = {{.Key = "Click", .Clips = {&grouped}}};
    settings.Templates = {&block};

    const SoundController& controller = MakeController(settings);

    ASSERT_EQ(controller.Clips("Click").size(), 1u);
    EXPECT_EQ(controller.Clips("Click")[0].Get(), &own);
    // A duplicate drops just its own entry; the rest of the same template is still loaded.
    ASSERT_EQ(controller.Clips("Door_Open").size(), 1u);
    EXPECT_EQ(controller.Clips("Door_Open")[0].Get(), &door);
    EXPECT_TRUE(controller.Clips("click").empty()) << "keys are case-sensitive";
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"Found sound clip with duplicate key: Click",
                                        "Found sound clip with duplicate key: Click"}));
}

TEST_F(SoundControllerTest, AGroupPlaysEachOfItsClipsASingleAlwaysItsOwnAnEmptyOneNothing) {
    AudioClip& a = Clip("a");
    AudioClip& b = Clip("b");
    AudioClip& c = Clip("c");
    AudioClip& only = Clip("only");
    SoundSettings& settings = Settings();
    settings.GroupedClips = {{.Key = "Three", .Clips = {&a, &b, &c}},
                             {.Key = "One", .Clips = {&only}},
                             {.Key = "None", .Clips = {}}};
    const SoundController& controller = MakeController(settings);

    std::set<const AudioClip*> heard;
    // The pick is random. With even odds, the chance that 60 plays miss one of the three clips is
    // about 3 * (2/3)^60, less than one in ten billion.
    for (int i = 0; i < 60; ++i) {
        SoundManager::Play("Three");
        heard.insert(LastUsed(controller).clip());
    }
    EXPECT_EQ(heard, (std::set<const AudioClip*>{&a, &b, &c}));

    for (int i = 0; i < 10; ++i) {
        SoundManager::Play("One");
        EXPECT_EQ(LastUsed(controller).clip(), &only);
    }

    RunFor(9.0f);  // every one-shot so far has ended
    log.Clear();
    // A key that exists but has no clips is a valid silent choice. Unlike an unknown key it logs
    // nothing, though a looped play still answers null.
    SoundManager::Play("None");
    SoundManager::PlayAt("None", engine::Vector3{1, 2, 3});
    EXPECT_EQ(SoundManager::PlayLooped("None"), nullptr);
    EXPECT_TRUE(AudioMixer::Voices().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SoundControllerTest, EachKindOfPlayGetsItsVolumeFromItsOwnFactors) {
    struct Case {
        float clipVolume;
        float soundVolume;
        float volume;
        // The product of all three inputs, as for looped plays: 0.8 * 0.5 * 0.5 = 0.2 in the first
        // case.
        float oneShot;
        // Follows the volume of the call alone, so in the third case it stays at 1 although
        // SoundVolume is 0.
        float atPoint;
        float looped;
    };
    const Case cases[] = {
        {.clipVolume = 0.8f,
         .soundVolume = 0.5f,
         .volume = 0.5f,
         .oneShot = 0.2f,
         .atPoint = 0.5f,
         .looped = 0.2f},
        {.clipVolume = 1.0f,
         .soundVolume = 1.0f,
         .volume = 0.75f,
         .oneShot = 0.75f,
         .atPoint = 0.75f,
         .looped = 0.75f},
        {.clipVolume = 0.5f,
         .soundVolume = 0.0f,
         .volume = 1.0f,
         .oneShot = 0.0f,
         .atPoint = 1.0f,
         .looped = 0.0f},
    };
    AudioClip& click = Clip("click");
    SoundSettings& settings = Settings();
    settings.Clips = {{.Key = "Click", .Clip = &click}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ClipVolume " << c.clipVolume << ", SoundVolume "
                                        << c.soundVolume << ", volume " << c.volume);
        settings.ClipVolume = c.clipVolume;
        SoundController& controller = MakeController(settings);
        SoundManager::SetSoundVolume(c.soundVolume);

        SoundManager::Play("Click", c.volume);
        EXPECT_FLOAT_EQ(LastUsed(controller).volume(), c.oneShot);

        SoundManager::PlayAt("Click", engine::Vector3{4, 0, 2}, c.volume);
        // Read before the looped play adds a third voice. The positional sound started second, so
        // it is at index 1; the size check guards that index. A one-shot at level 0 still counts
        // as a voice, as the third case shows.
        const auto voices = AudioMixer::Voices();
        ASSERT_EQ(voices.size(), 2u);
        EXPECT_FLOAT_EQ(voices[1].volume, c.atPoint);
        EXPECT_EQ(voices[1].spatialBlend, 1.0f);
        EXPECT_EQ(voices[1].position, (engine::Vector3{4, 0, 2}));

        const auto looped = SoundManager::PlayLooped("Click", c.volume);
        ASSERT_NE(looped, nullptr);
        EXPECT_FLOAT_EQ(looped->Source()->volume(), c.looped);

        // Each case needs a controller of its own, so the old one goes at once instead of at the
        // end of a frame. The 9 s then let whatever still sounds run out, as a leftover voice
        // would upset the count of 2 in the next case.
        engine::DestroyImmediate(&controller.gameObject());
        RunFor(9.0f);
    }
}

TEST_F(SoundControllerTest, TheOneShotPastThePoolTakesOverTheOldestSource) {
    AudioClip& click = Clip("click", 4.0f);
    SoundSettings& settings = Settings();
    settings.Clips = {{.Key = "Click", .Clip = &click}};
    const SoundController& controller = MakeController(settings, 30);
    // Taken before anything plays, so this is the source the first one-shot will use.
    const AudioSource& first = PoolSource(controller, 0);

    for (int i = 0; i < 30; ++i) {
        // A frame between plays gives each one-shot a different age. After 30 frames the first is
        // 30 * 0.125 = 3.75 s into its 4 s clip, so no source is free when the next play comes.
        SoundManager::Play("Click");
        RunFrames(1);
    }
    EXPECT_EQ(AudioMixer::Voices().size(), 30u);
    EXPECT_FLOAT_EQ(first.time(), 30 * kStep);

    SoundManager::Play("Click");
    EXPECT_EQ(&LastUsed(controller), &first);
    EXPECT_TRUE(first.isPlaying());
    EXPECT_EQ(first.time(), 0.0f) << "the oldest one-shot is cut off and restarted";
    // The takeover replaces a voice and does not add one.
    EXPECT_EQ(AudioMixer::Voices().size(), 30u);
}

TEST_F(SoundControllerTest, AnEmptyKeyIsSilentAndAnUnknownKeyIsLoggedAndPlaysNothing) {
    struct Case {
        std::string key;
        // Errors expected from the four plays of a case together, one for each call, which makes
        // four for the unknown key.
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {.key = "", .errors = {}},
        {.key = "Ship_Horn",
         .errors = std::vector<std::string>(4, "Can't find sound with key : Ship_Horn")},
    };
    SoundSettings& settings = Settings();
    settings.Clips = {{.Key = "Click", .Clip = &Clip("click")}};
    MakeController(settings);
    for (const Case& c : cases) {
        SCOPED_TRACE("key \"" + c.key + "\"");
        log.Clear();
        SoundManager::Play(c.key);
        SoundManager::PlayAt(c.key, engine::Vector3{});
        EXPECT_EQ(SoundManager::PlayLooped(c.key), nullptr);
        EXPECT_EQ(SoundManager::PlayLoopedAt(c.key, engine::Vector3{}), nullptr);
        EXPECT_TRUE(AudioMixer::Voices().empty());
        EXPECT_EQ(log.Messages(LogLevel::Error), c.errors);
        // Neither key may be reported at the lower level instead.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

TEST_F(SoundControllerTest, WithoutSettingsItSaysSoAndRunsWithAnEmptyLibrary) {
    // Built by hand, without giving it settings. Adding the component runs the start-up at once,
    // so the singleton is set and the error is logged before the next statement.
    auto& controller =
        engine::GameObject::Create("Sound Controller").AddComponent<SoundController>();
    EXPECT_EQ(SoundManager::singleton.Get(), &controller);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "SoundController has no Settings; it runs with an empty library"}));
    // Drops the start-up error, so what remains comes from the lookup alone.
    log.Clear();
    SoundManager::Play("Click");
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"Can't find sound with key : Click"}));
    // Missing settings do not keep the pool from being made, here at its default size.
    EXPECT_EQ(controller.ClipPools()->transform().childCount(), 30);
}

TEST_F(SoundControllerTest, OutsideTheRunningGameALoopedPlayAnswersNull) {
    AudioClip& idle = Clip("idle");
    SoundSettings& settings = Settings();
    settings.Clips = {{.Key = "Ship_Idle", .Clip = &idle}};
    SoundController& controller = MakeController(settings);
    // Switched off only after the start-up, so the pools exist and the null answers come from the
    // plays themselves.
    engine::Application::SetPlaying(false);
    EXPECT_EQ(controller.PlayLooped("Ship_Idle", 1, 1), nullptr);
    // This overload is given the clip itself, so its null cannot come from a failed key lookup.
    EXPECT_EQ(controller.PlayLoopedAt(&idle, engine::Vector3{}, 1, 0), nullptr);
    // The refusal has to come before a source is added, or each refused play would leave an unused
    // one behind.
    EXPECT_EQ(controller.LoopedClipPools()->transform().childCount(), 0);
}

}  // namespace
