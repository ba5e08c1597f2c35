/*
 * Drives the controller's one looping music source through simulated time and checks which clip it
 * holds, how loud it is and where in the clip it stands. The fixture builds the controller lazily:
 * a test changes the settings first, then calls Controller() or Music(), and whichever comes first
 * also uses up the start-up second. Tests then act on the controller or through the static
 * SoundManager, run frames and read the same source again. The expected numbers rest on a frame
 * step, kStep, of 0.125 s.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/time/time.hpp"
#include "sound/sound_controller.hpp"
#include "sound/sound_manager.hpp"
#include "sound_test.hpp"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using Ondravex::Sounds::SoundController;
using Ondravex::Sounds::SoundManager;
using Ondravex::Sounds::SoundSettings;

class BackgroundMusicTest : public sound_testing::SoundTest {
protected:
    // One track in the list, so every random pick is known.
    BackgroundMusicTest() { settings.BackgroundMusics = {&harbour}; }

    // Makes the controller on the first call and runs 1 s, so the harbour track is then 1 s old
    // and its next advance is 3 s away. Settings changed after that call miss the start-up.
    SoundController& Controller() {
        if (controller_ == nullptr) {
            controller_ = &MakeController(settings);
            // The start-up fade-in (1 s, from the new source's level to the same) is over.
            RunFor(1.0f);
        }
        return *controller_;
    }
    // The source stays the same object when its clip changes, so a test may keep this reference
    // across cross-fades.
    AudioSource& Music() { return *Controller().BackgroundMusic(); }
    // Moves the track away from where a restart would put it, so a restart shows.
    void Displace(float seconds) { Music().SetTime(seconds); }

    // These references are bound before the constructor body runs, so it can already list harbour.
    // Storm and boss stay off the list and are heard only when a test passes them in.
    AudioClip& harbour = Clip("harbour", 4.0f);
    AudioClip& storm = Clip("storm", 6.0f);
    AudioClip& boss = Clip("boss", 3.0f);
    SoundSettings& settings = Settings();
    // Entries stand in the order the callbacks ran, so one comparison checks order, count and
    // absence together.
    std::vector<std::string> journal;

    // The entry is copied into the callback but the journal is reached through the fixture, so the
    // callback may run many frames later as long as the fixture lives.
    std::function<void()> Note(const std::string& entry) {
        return [this, entry] { journal.push_back(entry); };
    }

private:
    // Null until Controller() has run once; the fixture does not delete it.
    SoundController* controller_ = nullptr;
};

TEST_F(BackgroundMusicTest, TheFirstTrackIsHeardAtFullLevelAtOnceAndAdvancesAfterItsLength) {
    // Made directly, because Controller() would run 1 s and skip the very moment under test.
    SoundController& controller = MakeController(settings);
    AudioSource& music = *controller.BackgroundMusic();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip(), &harbour);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);

    // Moving the position does not move the advance, which counts from the start of the play. One
    // frame has run, so 3.75 s more makes 3.875 s, and the position is 2 + 3.75 - 4 = 1.75 s. The
    // next frame completes the 4 s, restarts the clip and then plays one step of it, hence kStep
    // and not 0.
    music.SetTime(2.0f);
    RunFor(4.0f - 2 * kStep);
    EXPECT_FLOAT_EQ(music.time(), 1.75f) << "still the first play, looping";
    RunFrames(1);
    EXPECT_FLOAT_EQ(music.time(), kStep) << "the advance starts the pick from its beginning";
    EXPECT_FLOAT_EQ(music.volume(), 1.0f) << "advances switch without a fade";
}

// Notes the frame of every random pick.
class PickCountingController : public SoundController {
public:
    // The override is virtual, so the controller's own start-up and advances land here too, not
    // just calls from a test.
    std::vector<int64_t> pickFrames;
    void RandomizeBackgroundMusic(float fadeDuration, Callback onCompleted) override {
        pickFrames.push_back(engine::Time::frameCount());
        // Gives up far past one pick a frame, so a runaway advance fails instead of hanging.
        if (pickFrames.size() < 100)
            SoundController::RandomizeBackgroundMusic(fadeDuration, std::move(onCompleted));
    }
};

TEST_F(BackgroundMusicTest, AClipShorterThanAFrameAdvancesOneTrackPerFrame) {
    // At 0.0625 s the clip runs out twice within a frame, so an advance that tried to catch up
    // would pick more than once per frame.
    settings.BackgroundMusics = {&Clip("blip", kStep * 0.5f)};
    auto& controller = MakeController<PickCountingController>(settings);
    const int64_t started = engine::Time::frameCount();
    RunFrames(3);
    // Four entries for three frames: the first is the start-up pick, made before any of these
    // frames ran.
    EXPECT_EQ(controller.pickFrames,
              (std::vector<int64_t>{started, started + 1, started + 2, started + 3}));
    EXPECT_TRUE(controller.BackgroundMusic()->isPlaying());
}

TEST_F(BackgroundMusicTest, ACrossFadeGivesHalfTheDurationToEachTrack) {
    AudioSource& music = Music();
    // Harbour falls during the first of the 2 s and storm rises during the second. At the 1 s mark
    // the clip has already changed while the level is 0.
    Controller().PlayBackgroundMusic(&storm, 1, 2, Note("faded in"));
    struct Checkpoint {
        // Seconds since the previous checkpoint, not since the fade began.
        float after;
        const AudioClip* clip;
        float volume;
    };
    const Checkpoint checkpoints[] = {
        {.after = 0.5f, .clip = &harbour, .volume = 0.5f},
        {.after = 0.5f, .clip = &storm, .volume = 0.0f},
        {.after = 0.5f, .clip = &storm, .volume = 0.5f},
        {.after = 0.5f, .clip = &storm, .volume = 1.0f},
    };
    for (const Checkpoint& c : checkpoints) {
        RunFor(c.after);
        EXPECT_EQ(music.clip(), c.clip);
        EXPECT_FLOAT_EQ(music.volume(), c.volume);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"faded in"}));

    // The next advance is one storm length after its fade-in began, 1 s ago.
    Displace(3.0f);
    // Of storm's 6 s, 5 s remain. Stopping one step short leaves the position at 3 + 4.875 - 6 =
    // 1.875 s; the next frame makes the pick and plays one step of it.
    RunFor(5.0f - kStep);
    EXPECT_FLOAT_EQ(music.time(), 3.0f + 5.0f - kStep - 6.0f) << "looped once, not restarted";
    RunFrames(1);
    EXPECT_FLOAT_EQ(music.time(), kStep);
}

TEST_F(BackgroundMusicTest, AnAdvanceDueDuringACrossFadeWaitsForTheNewTrack) {
    AudioSource& music = Music();
    RunFor(2.5f);  // the harbour track's advance is due in 0.5 s
    // The due time falls 0.5 s into harbour's 1 s fade-out. A pick at that moment would bring
    // harbour back and storm would not be playing at the end of the 2 s.
    Controller().PlayBackgroundMusic(&storm, 1, 2, Note("storm in"));
    RunFor(2.0f);
    EXPECT_EQ(music.clip(), &storm);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"storm in"}));
}

TEST_F(BackgroundMusicTest, AFocusedTrackRepeatsAtItsVolumeOnEveryAdvance) {
    AudioSource& music = Music();
    SoundManager::PlayFocusedBackgroundMusic(&boss, 0.5f, 0);
    EXPECT_EQ(music.clip(), &boss);
    EXPECT_FLOAT_EQ(music.volume(), 0.5f);
    // Two rounds show that a repeat also schedules the one after it and keeps the level of 0.5.
    for (int advance = 0; advance < 2; ++advance) {
        // Without a restart the looping track would be back at 1 s after one length.
        Displace(1.0f);
        RunFor(3.0f);
        EXPECT_EQ(music.clip(), &boss);
        EXPECT_LT(music.time(), 1.0f);
        EXPECT_FLOAT_EQ(music.volume(), 0.5f);
    }
    // The list holds only harbour, so boss can come only from the focus.
    SoundManager::RandomizeBackgroundMusic(0);
    EXPECT_EQ(music.clip(), &boss) << "a random pick plays the focused track";
}

TEST_F(BackgroundMusicTest, ReleasingTheFocusCrossFadesOrFadesToSilence) {
    struct Case {
        std::string name;
        std::function<void()> release;
        // Half of the fade, which is where a cross-fade changes clips.
        float halfway;
        const AudioClip* clip;
        bool playing;
        float volume;
    };
    const Case cases[] = {
        {.name = "default fade",
         .release = [] { SoundManager::ReleaseFocusedBackgroundMusic(); },
         .halfway = 0.5f,
         .clip = &harbour,
         .playing = true,
         .volume = 1.0f},
        {.name = "3 s",
         .release = [] { SoundManager::ReleaseFocusedBackgroundMusic(3); },
         .halfway = 1.5f,
         .clip = &harbour,
         .playing = true,
         .volume = 1.0f},
        {.name = "2 s, no new track",
         .release = [] { SoundManager::ReleaseFocusedBackgroundMusic(2, false); },
         .halfway = 1.0f,
         .clip = &boss,
         .playing = false,
         .volume = 0.0f},
    };
    AudioSource& music = Music();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no fade, boss is on at once whatever the previous case left behind, even silence.
        SoundManager::PlayFocusedBackgroundMusic(&boss, 0.5f, 0);
        c.release();
        // The focus ends with the call itself, while its track can still be heard.
        EXPECT_EQ(Controller().FocusedBackgroundMusic(), nullptr);
        // The first wait ends one step before the half and the second on the full fade: 0.375 s +
        // 0.625 s = 1 s for the default.
        RunFor(c.halfway - kStep);
        EXPECT_EQ(music.clip(), &boss) << "the boss track is still fading out";
        RunFor(c.halfway + kStep);
        EXPECT_EQ(music.clip(), c.clip);
        EXPECT_EQ(music.isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(music.volume(), c.volume);
        EXPECT_FALSE(Controller().IsBackgroundMusicPaused());
    }
    // Released without a new track, nothing advances and a resume does nothing.
    RunFor(8.0f);
    // The 8 s are longer than each of the three clips, so a pending advance would have shown by
    // now. The release ended the music instead of pausing it, which leaves a resume nothing to
    // bring back.
    SoundManager::ResumeBackgroundMusic(0);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(BackgroundMusicTest, PauseHoldsTheTrackAndResumeBringsItBackToFullLevel) {
    struct Case {
        float resumeFade;
        float midway;
    };
    // With the zero fade both waits after the resume are 0 s, so the track has to be at full level
    // straight after the call.
    const Case cases[] = {{.resumeFade = 1.0f, .midway = 0.5f},
                          {.resumeFade = 0.0f, .midway = 1.0f}};
    AudioSource& music = Music();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "resume over " << c.resumeFade << " s");
        SoundManager::PauseBackgroundMusic(1);
        RunFor(1.0f);
        EXPECT_FALSE(music.isPlaying());
        EXPECT_EQ(music.volume(), 0.0f);
        EXPECT_TRUE(Controller().IsBackgroundMusicPaused());
        const float heldAt = music.time();
        // More than two harbour lengths, so an advance that kept counting during the pause would
        // start the track again.
        RunFor(10.0f);
        EXPECT_FALSE(music.isPlaying()) << "no advance while paused";

        SoundManager::ResumeBackgroundMusic(c.resumeFade);
        EXPECT_FALSE(Controller().IsBackgroundMusicPaused());
        EXPECT_TRUE(music.isPlaying());
        RunFor(c.resumeFade * 0.5f);
        EXPECT_FLOAT_EQ(music.volume(), c.midway);
        RunFor(c.resumeFade * 0.5f);
        EXPECT_FLOAT_EQ(music.volume(), 1.0f);
        EXPECT_EQ(music.clip(), &harbour);
        // The track already plays while it fades in, so a 1 s fade moves the position by 1 s and a
        // zero fade leaves it where it was.
        EXPECT_NEAR(music.time(), heldAt + c.resumeFade, 1e-4) << "it continues where it paused";
    }
}

TEST_F(BackgroundMusicTest, AResumedFocusedTrackComesBackAtItsFocusedVolume) {
    AudioSource& music = Music();
    SoundManager::PlayFocusedBackgroundMusic(&boss, 0.5f, 0);
    // The pause takes the level to 0, so the resume has to bring back the 0.5 of the focus and not
    // a plain 1.
    SoundManager::PauseBackgroundMusic(0);
    SoundManager::ResumeBackgroundMusic(0);
    EXPECT_EQ(music.clip(), &boss);
    EXPECT_FLOAT_EQ(music.volume(), 0.5f);
}

TEST_F(BackgroundMusicTest, PauseWhilePausedAndResumeWhilePlayingOnlyRunTheirCallback) {
    AudioSource& music = Music();
    // No frame runs in this test, so each callback has to run inside its own call. That holds for
    // the two 1 s fades as well, since there is nothing to fade.
    SoundManager::ResumeBackgroundMusic(1, Note("resume while playing"));
    SoundManager::PauseBackgroundMusic(0, Note("pause"));
    SoundManager::PauseBackgroundMusic(1, Note("pause while paused"));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"resume while playing", "pause", "pause while paused"}));
    EXPECT_TRUE(Controller().IsBackgroundMusicPaused());
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(Controller().IsBackgroundMusicFading());
}

TEST_F(BackgroundMusicTest, AMusicFadeCutShortRunsItsCallbackAtOnceAndOnlyOnce) {
    AudioSource& music = Music();
    SoundManager::PauseBackgroundMusic(1, Note("paused"));
    RunFor(0.5f);
    // Resuming first ends the running pause fade, which runs "paused" inside this call; "resumed"
    // waits for its own second.
    SoundManager::ResumeBackgroundMusic(1, Note("resumed"));
    EXPECT_EQ(journal, (std::vector<std::string>{"paused"}));
    RunFor(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"paused", "resumed"}));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);

    // An instant play cuts a cross-fade short; the old fade then never pauses it.
    Controller().PlayBackgroundMusic(&storm, 1, 2, Note("storm in"));
    RunFor(0.25f);
    // The cut cross-fade reports first and the instant play second, both within this call. The 2 s
    // that follow pass the point where storm would have come in, but stay under boss's 3 s, so no
    // advance changes the clip.
    Controller().PlayBackgroundMusic(&boss, 1, 0, Note("boss in"));
    EXPECT_EQ(journal, (std::vector<std::string>{"paused", "resumed", "storm in", "boss in"}));
    RunFor(2.0f);
    EXPECT_EQ(music.clip(), &boss);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(BackgroundMusicTest, MusicVolumeScalesTheTrackAtOnceAndLeavesTheSoundVolume) {
    // Has to be set before Music() makes the controller. It multiplies with the volume set at run
    // time: 0.8 * 0.5 = 0.4.
    settings.BackgroundMusicVolume = 0.8f;
    AudioSource& music = Music();
    EXPECT_FLOAT_EQ(music.volume(), 0.8f);
    SoundManager::SetBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);
    EXPECT_FLOAT_EQ(SoundManager::BackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 1.0f);

    // During a fade-in the next tick takes the new factor up.
    SoundManager::PauseBackgroundMusic(0);
    SoundManager::ResumeBackgroundMusic(1);
    RunFor(0.5f);
    // Half-way up the level is 0.5 * 0.8 * 0.5 = 0.2, and this call leaves it there. One step
    // later the fade stands at 0.625, which gives 0.625 * 0.8 * 1 = 0.5.
    SoundManager::SetBackgroundMusicVolume(1);
    EXPECT_FLOAT_EQ(music.volume(), 0.2f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(music.volume(), 0.5f);
}

TEST_F(BackgroundMusicTest, WithoutPlayOnAwakeNoMusicStartsButSoundsPlay) {
    settings.PlayBackgroundMusicOnAwake = false;
    settings.Clips = {{.Key = "Click", .Clip = &Clip("click")}};
    const SoundController& controller = MakeController(settings);
    RunFor(5.0f);
    EXPECT_FALSE(controller.BackgroundMusic()->isPlaying());
    SoundManager::Play("Click");
    // Just the click is counted: the music source exists but gives no voice while it is stopped.
    EXPECT_EQ(engine::AudioMixer::Voices().size(), 1u);
    SoundManager::RandomizeBackgroundMusic(0);
    EXPECT_EQ(controller.BackgroundMusic()->clip(), &harbour);
}

}  // namespace
