/*
 * Checks the handles that looped plays return and the pooled audio sources behind them. A play
 * borrows a stopped source or adds a new one to the looped pool; stopping the handle gives the
 * source back, at once or after a fade, and leaves the handle without effect. Tests take the raw
 * AudioSource pointer before the stop, since the handle answers null afterwards, and use it to see
 * what the next borrower gets. Time moves only through RunFor and RunFrames, 0.125 s a frame.
 */
#include "sound/clip_player.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/object/transform.hpp"
#include "sound/sound_manager.hpp"
#include "sound_test.hpp"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using Ondravex::Sounds::ClipPlayer;
using Ondravex::Sounds::SoundController;
using Ondravex::Sounds::SoundManager;
using Ondravex::Sounds::SoundSettings;

class ClipPlayerTest : public sound_testing::SoundTest {
protected:
    ClipPlayerTest() {
        settings.Clips = {{.Key = "Ship_Idle", .Clip = &idle},
                          {.Key = "Ship_Forward", .Clip = &forward}};
    }
    // Made on first use, so a test can still change settings such as ClipVolume before its first
    // call.
    SoundController& Controller() {
        if (controller_ == nullptr) controller_ = &MakeController(settings);
        return *controller_;
    }
    // Counts stopped, inactive sources as well, so it shows growth of the pool and not how many
    // sounds are playing.
    int LoopedPoolSize() { return Controller().LoopedClipPools()->transform().childCount(); }

    AudioClip& idle = Clip("engine idle", 4.0f);
    AudioClip& forward = Clip("engine forward", 4.0f);
    SoundSettings& settings = Settings();

private:
    SoundController* controller_ = nullptr;
};

TEST_F(ClipPlayerTest, ThePoolGrowsOnlyWhenEverySourceIsBusyAndReusesAStoppedOne) {
    Controller();
    std::vector<std::shared_ptr<ClipPlayer>> players;
    players.reserve(3);
    for (int i = 0; i < 3; ++i) players.push_back(SoundManager::PlayLooped("Ship_Idle"));
    EXPECT_EQ(LoopedPoolSize(), 3);

    const auto fourth = SoundManager::PlayLooped("Ship_Forward");
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(LoopedPoolSize(), 4);
    const AudioSource& source = *fourth->Source();
    EXPECT_EQ(source.gameObject().name, "Looped Clip Player");
    EXPECT_TRUE(source.loop);
    EXPECT_FALSE(source.playOnAwake);
    EXPECT_EQ(source.dopplerLevel, 0.0f);

    // Has to be read before Stop, which clears the handle's source.
    AudioSource* secondSource = players[1]->Source();
    players[1]->Stop();
    // The free source is the second of four, so finding it does not depend on its being first or
    // last in the pool.
    const auto next = SoundManager::PlayLooped("Ship_Forward");
    EXPECT_EQ(next->Source(), secondSource);
    EXPECT_EQ(LoopedPoolSize(), 4);
    // Three, plus the fourth, less the stopped one, plus its replacement.
    EXPECT_EQ(Controller().ClipPlayerCount(), 4u);
}

TEST_F(ClipPlayerTest, PositionalPlayPlacesTheSourceAndFlatPlayBringsItBack) {
    Controller();
    const auto positional = SoundManager::PlayLoopedAt("Ship_Idle", engine::Vector3{3, 1, -2});
    AudioSource* source = positional->Source();
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_EQ(source->transform().position(), (engine::Vector3{3, 1, -2}));

    positional->Stop();
    // The source still carries the position and the blend of the positional play, so the flat play
    // has to reset both or it would be heard from (3, 1, -2).
    const auto flat = SoundManager::PlayLooped("Ship_Idle");
    ASSERT_EQ(flat->Source(), source);
    EXPECT_EQ(source->spatialBlend(), 0.0f);
    // The local position is checked because a flat source goes back to the place of its pool
    // object, wherever that stands.
    EXPECT_EQ(source->transform().localPosition(), engine::Vector3{});
}

TEST_F(ClipPlayerTest, StopAtOnceReturnsTheSourceAndOnlyTheFirstStopActs) {
    // Both forms have to act alike: a fade of zero finishes inside the call and does not wait for
    // a frame.
    const std::vector<std::pair<std::string, std::function<void(ClipPlayer&)>>> stops = {
        {"Stop()", [](ClipPlayer& p) { p.Stop(); }},
        {"Stop(0)", [](ClipPlayer& p) { p.Stop(0); }},
    };
    Controller();
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        const auto player = SoundManager::PlayLooped("Ship_Idle", 0.8f);
        AudioSource* source = player->Source();
        ASSERT_TRUE(source->isPlaying());

        stop(*player);
        EXPECT_TRUE(player->stopped());
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FALSE(source->gameObject().activeSelf()) << "back in the pool";
        EXPECT_EQ(player->Source(), nullptr);
        EXPECT_EQ(Controller().ClipPlayerCount(), 0u);

        // The source now belongs to another sound. If the late Stop(1) reached it, its 1 s fade
        // would have silenced it well within the 1.5 s run below.
        const auto reuser = SoundManager::PlayLooped("Ship_Forward", 0.6f);
        ASSERT_EQ(reuser->Source(), source);
        player->Stop();
        player->Stop(1);
        RunFor(1.5f);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->volume(), 0.6f);
        // Frees the source, so the next case starts with no live player and its count of 0 holds.
        reuser->Stop();
    }
}

TEST_F(ClipPlayerTest, StopWithAFadeSilencesOverTheFadeThenReturnsTheSource) {
    Controller();
    const auto player = SoundManager::PlayLooped("Ship_Idle");
    AudioSource* source = player->Source();
    player->Stop(1);
    // The handle counts as stopped from the call on, although the source stays active until the
    // fade ends.
    EXPECT_TRUE(player->stopped());

    RunFor(0.5f);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    // The running fade writes the level on each frame, so this change is gone after the next one:
    // 0.625 s into the fade the level is 1 - 0.625 = 0.375. The last 0.375 s then complete the
    // full second.
    player->SetVolume(1);
    player->Stop();
    RunFrames(1);
    EXPECT_FLOAT_EQ(source->volume(), 0.375f) << "the fade overrides volume changes";
    EXPECT_TRUE(source->gameObject().activeSelf()) << "a second Stop does not cut the fade short";

    RunFor(0.375f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->gameObject().activeSelf());
    EXPECT_EQ(player->Source(), nullptr);
    EXPECT_EQ(Controller().ClipPlayerCount(), 0u);
}

TEST_F(ClipPlayerTest, ALoopedPlayWithAFadeRisesFromSilenceToItsLevel) {
    settings.ClipVolume = 0.5f;
    Controller();
    const auto player = SoundManager::PlayLooped("Ship_Idle", 0.8f, 1.0f);
    AudioSource* source = player->Source();
    EXPECT_TRUE(source->isPlaying());
    // Checked before any frame runs, because a source that started at its full level would be
    // heard for a moment before the fade took hold.
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    RunFor(0.5f);
    // Half of the full level, which is 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(source->volume(), 0.4f) << "ClipVolume 0.5 times the volume 0.8";
    EXPECT_FALSE(player->IsFading());
}

TEST_F(ClipPlayerTest, SoundVolumeRelevelsALiveSoundAtItsNextVolumeChange) {
    Controller();
    const auto player = SoundManager::PlayLooped("Ship_Idle");
    AudioSource* source = player->Source();
    // Only the player's multiplier changes here. The source keeps its level of 1.0 until SetVolume
    // writes it anew as 1 * 0.5.
    SoundManager::SetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(player->VolumeMultiplier(), 0.5f);
    player->SetVolume(1);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
}

TEST_F(ClipPlayerTest, PauseFadesOutAndHoldsAndResumeContinuesFromThere) {
    Controller();
    const auto player = SoundManager::PlayLooped("Ship_Idle", 0.8f);
    AudioSource* source = player->Source();
    RunFor(1.0f);
    player->Pause();
    // Pause() was given no duration, so its default fade has to be over within this second.
    RunFor(1.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->volume(), 0.0f);
    // At most 2 s have been played by now and 0.5 s follow, so the 4 s clip does not loop and the
    // sums below hold.
    const float heldAt = source->time();
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(source->time(), heldAt);

    player->Resume(0.5f);
    RunFor(0.25f);
    EXPECT_TRUE(source->isPlaying());
    // Half of 0.8: a resume rises to the volume the sound was played with, not to 1.
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->time(), heldAt + 0.25f);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
}

TEST_F(ClipPlayerTest, AFadeCutShortRunsItsCallbackAtOnceAndOnlyOnce) {
    Controller();
    const auto player = SoundManager::PlayLooped("Ship_Idle");
    std::vector<std::string> journal;
    player->FadeOut(1, [&] { journal.push_back("faded out"); });
    RunFor(0.5f);
    // Ends the half-done fade-out, whose callback runs inside this call. The old fade would have
    // ended half-way through the next run, and must not report a second time there.
    player->FadeIn(1, [&] { journal.push_back("faded in"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"faded out"}));
    RunFor(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"faded out", "faded in"}));
    EXPECT_FLOAT_EQ(player->Source()->volume(), 1.0f);
}

TEST_F(ClipPlayerTest, AStaleHandleCannotTouchTheSoundThatReusedItsSource) {
    Controller();
    const auto stale = SoundManager::PlayLooped("Ship_Idle");
    AudioSource* source = stale->Source();
    // A fade still running when the handle stops must not reach the next user either.
    stale->Pause(1);
    RunFor(0.25f);
    // The stop also has to drop the pause fade. With 0.75 s left, it would otherwise go on
    // lowering a source that by then plays another sound.
    stale->Stop();
    const auto current = SoundManager::PlayLooped("Ship_Forward", 0.7f);
    ASSERT_EQ(current->Source(), source);

    // A call that reached the source could change its level, pause it or stop it. The 2 s run
    // outlasts the longest fade asked for here, 1 s, so delayed effects would show too.
    stale->SetVolume(0.1f);
    stale->Pause(0);
    stale->FadeOut(0.5f);
    stale->FadeIn(0.5f);
    stale->Resume(0);
    stale->SetVolumeMultiplier(3);
    stale->Stop(1);
    RunFor(2.0f);

    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), &forward);
    EXPECT_FLOAT_EQ(source->volume(), 0.7f);
    EXPECT_EQ(stale->Source(), nullptr);
    EXPECT_EQ(stale->Clip(), nullptr);
    EXPECT_FALSE(current->stopped());
    EXPECT_EQ(Controller().ClipPlayerCount(), 1u);
}

TEST_F(ClipPlayerTest, AHandleDroppedByItsCallerStillStopsAfterItsFade) {
    Controller();
    auto player = SoundManager::PlayLooped("Ship_Idle");
    AudioSource* source = player->Source();
    player->Stop(0.5f);
    // The caller's hold ends while the fade is running. Unless the player is kept alive elsewhere
    // until the fade is over, the source would stay active and not return to the pool.
    player.reset();
    RunFor(0.5f);
    EXPECT_FALSE(source->gameObject().activeSelf());
    EXPECT_EQ(Controller().ClipPlayerCount(), 0u);
}

}  // namespace
