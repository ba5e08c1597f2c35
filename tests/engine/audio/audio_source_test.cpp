/*
 * Plays audio sources through simulated time and checks where their playback stands, without
 * needing real sound output. The fixture makes clips and sources, a test calls the source, and
 * RunFor moves the engine on by a number of seconds. Results are read from the source itself, from
 * the voices AudioMixer lists, and from what the mixer submits to a recording device.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

class AudioSourceTest : public testing_support::EngineTest {
protected:
    // Assets takes over the clip, so the reference returned is good only as long as Assets keeps
    // it.
    AudioClip& Clip(std::string name, float length) {
        return *Assets::Add(std::make_unique<AudioClip>(std::move(name), length));
    }
    // A source on an object of its own, with the clip set and not yet playing.
    AudioSource& Source(AudioClip* clip, std::string name = "speaker") {
        auto& source = GameObject::Create(std::move(name)).AddComponent<AudioSource>();
        source.SetClip(clip);
        return source;
    }

    // Two seconds is long enough that the runs in these tests do not reach its end.
    AudioClip& song = Clip("Song", 2.0f);
};

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayOrUnPauseResumesIt) {
    AudioSource& source = Source(&song);
    source.Play();
    RunFor(0.5f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Time that passes during the pause must not count, so the place stays at 0.5 s.
    RunFor(0.5f);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4);
    // A paused source leaves the mix altogether instead of staying in it as a silent voice.
    EXPECT_EQ(AudioMixer::VoiceOf(source), nullptr);

    // After a pause Play goes on from the held place, 0.5 + 0.25 = 0.75 s, whereas on a source
    // already playing it starts over.
    source.Play();
    RunFor(0.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.75f, 1e-4);

    source.Pause();
    source.UnPause();
    RunFor(0.25f);
    EXPECT_NEAR(source.time(), 1.0f, 1e-4);
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsStopRewindsAndASetTimeIsWherePlayStarts) {
    AudioSource& source = Source(&song);
    source.Play();
    RunFor(0.5f);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    RunFor(0.25f);
    EXPECT_NEAR(source.time(), 0.25f, 1e-4);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);

    // Set while the source is stopped, this becomes the starting point: 1.5 + 0.25 = 1.75 s.
    source.SetTime(1.5f);
    source.Play();
    RunFor(0.25f);
    EXPECT_NEAR(source.time(), 1.75f, 1e-4);
    // A time past the end is held to the clip's length of 2 s.
    source.SetTime(9.0f);
    EXPECT_EQ(source.time(), 2.0f);
}

TEST_F(AudioSourceTest, AClipThatEndsStopsASourceAndWrapsALoopingOne) {
    AudioClip& blip = Clip("Blip", 0.5f);
    AudioSource& once = Source(&blip, "once");
    AudioSource& looped = Source(&blip, "looped");
    looped.loop = true;
    looped.pitch = 2.0f;
    once.Play();
    looped.Play();
    RunFor(0.4f);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_NEAR(looped.time(), 0.3f, 1e-4);  // 0.8 s of clip at double pitch
    // Now 0.6 s have passed. The first source is beyond its 0.5 s and back at 0, while the looping
    // one has covered 1.2 s of clip: two full turns and 0.2 s more.
    RunFor(0.2f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.time(), 0.0f);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 0.2f, 1e-4);
}

TEST_F(AudioSourceTest, PlaybackIgnoresTheTimeScaleButHoldsForTheListenerPause) {
    AudioSource& source = Source(&song);
    source.Play();
    // Scaled time stands still from here, so the progress checked below has to come from unscaled
    // time.
    Time::SetTimeScale(0);
    RunFor(0.5f);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4);
    AudioListener::SetPause(true);
    RunFor(0.5f);
    // The listener's pause holds the place but leaves the source counted as playing, unlike its
    // own Pause().
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-4);
}

TEST_F(AudioSourceTest, RefusedPlaysWarnAndLeaveTheSourceStopped) {
    AudioClip& silent = Clip("Silent", 0.0f);
    struct Case {
        std::string what;
        std::function<void(AudioSource&)> prepare;
        std::string warning;
    };
    const std::vector<Case> cases{
        {"no clip", [](AudioSource& s) { s.SetClip(nullptr); },
         "An AudioSource was told to play without a clip"},
        {"empty clip", [&](AudioSource& s) { s.SetClip(&silent); },
         "Audio clip \"Silent\" has no length and cannot play"},
        {"disabled", [](AudioSource& s) { s.SetEnabled(false); },
         "An AudioSource cannot play while disabled or on an inactive object"},
        {"inactive", [](AudioSource& s) { s.gameObject().SetActive(false); },
         "An AudioSource cannot play while disabled or on an inactive object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log lasts for the whole test. Without clearing it, the exact comparison below would
        // also see the warnings of earlier cases.
        log.Clear();
        AudioSource& source = Source(&song);
        c.prepare(source);
        source.Play();
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{c.warning});
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEachEnableAndDisablingStops) {
    GameObject& go = GameObject::Create("radio");
    // The object is inactive while the source is added, so the clip is already in place when the
    // source is first enabled.
    go.SetActive(false);
    auto& source = go.AddComponent<AudioSource>();
    source.SetClip(&song);
    go.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    RunFor(0.5f);
    // Deactivating stops the source and does not merely pause it, so its place goes back to 0.
    go.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    // With this off, the same activation that started the clip before leaves the source silent.
    source.playOnAwake = false;
    go.SetActive(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointPlaysFromATemporaryObjectThatGoesWhenTheClipEnds) {
    AudioClip& bang = Clip("Bang", 0.25f);
    AudioSource::PlayClipAtPoint(&bang, Vector3(1, 2, 3), 0.5f);
    // The voice is listed straight after the call, before any frame has run.
    const auto voices = AudioMixer::Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, &bang);
    EXPECT_EQ(voices[0].volume, 0.5f);
    EXPECT_EQ(voices[0].spatialBlend, 1.0f);
    EXPECT_EQ(voices[0].position, Vector3(1, 2, 3));
    EXPECT_EQ(voices[0].source->gameObject().name, "One shot audio");

    RunFor(0.2f);
    EXPECT_EQ(FindObjectsOfType<AudioSource>().size(), 1u);
    RunFor(0.1f);  // the clip ends near 0.25 s, its object with the next frame's deferred destroys
    EXPECT_TRUE(FindObjectsOfType<AudioSource>().empty());
    EXPECT_TRUE(AudioMixer::Voices().empty());
}

TEST_F(AudioSourceTest, ACopyKeepsTheClipAndSettingsAndStartsStopped) {
    AudioSource& original = Source(&song);
    // Otherwise the copy could start by itself when it is enabled, and the check that it starts
    // stopped would not hold.
    original.playOnAwake = false;
    original.loop = true;
    original.pitch = 1.5f;
    original.mute = true;
    original.dopplerLevel = 0.0f;
    original.SetVolume(0.3f);
    original.SetSpatialBlend(1.0f);
    original.Play();
    RunFor(0.5f);

    AudioSource& copy = Instantiate(original);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.time(), 0.0f);
    EXPECT_EQ(copy.clip(), &song);
    EXPECT_TRUE(copy.loop);
    EXPECT_TRUE(copy.mute);
    EXPECT_EQ(copy.pitch, 1.5f);
    EXPECT_EQ(copy.dopplerLevel, 0.0f);
    EXPECT_EQ(copy.volume(), 0.3f);
    EXPECT_EQ(copy.spatialBlend(), 1.0f);
    EXPECT_TRUE(original.isPlaying());
}

// Keeps what the mixer handed over, so a test can read the device's side.
class RecordingDevice final : public AudioDevice {
public:
    // Kept apart from the device, because the mixer owns the device while the test still needs to
    // read what it was given.
    struct Journal {
        int starts = 0;
        int stops = 0;
        // One entry for each Submit, holding the clip names in the order the voices came.
        std::vector<std::vector<std::string>> frames;
        float listenerVolume = 0;
    };
    // Shared: the engine reset at the end of a test stops the device after the test's locals are
    // gone.
    explicit RecordingDevice(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void Start() override { ++journal_->starts; }
    void Submit(const AudioMixState& state) override {
        std::vector<std::string> clips;
        // Names are copied out, since the journal is read long after the call that passed the
        // state.
        for (const AudioVoice& voice : state.voices) clips.push_back(voice.clip->name);
        journal_->frames.push_back(clips);
        journal_->listenerVolume = state.listenerVolume;
    }
    void Stop() override { ++journal_->stops; }

private:
    std::shared_ptr<Journal> journal_;
};

TEST_F(AudioSourceTest, TheMixerHandsTheDeviceTheFramesVoicesInStartingOrder) {
    auto shared = std::make_shared<RecordingDevice::Journal>();
    const RecordingDevice::Journal& journal = *shared;
    AudioMixer::SetDevice(std::make_unique<RecordingDevice>(shared));
    // The device is started as soon as it is set, without waiting for a frame.
    EXPECT_EQ(journal.starts, 1);
    AudioClip& rain = Clip("Rain", 5.0f);
    AudioSource& music = Source(&song, "music");
    AudioSource& weather = Source(&rain, "weather");
    AudioSource& paused = Source(&rain, "paused");
    weather.transform().SetPosition(Vector3(4, 0, -2));
    weather.SetVolume(1.7f);
    weather.pitch = 0.5f;
    // Started before music although its source was made after it, so the expected order, Rain then
    // Song, can only come from the order of starting.
    weather.Play();
    music.Play();
    paused.Play();
    // This source shares the Rain clip, so a voice left over from it would show as a second Rain
    // in the frame.
    paused.Pause();
    AudioListener::SetVolume(0.25f);
    RunFor(0.5f);

    ASSERT_FALSE(journal.frames.empty());
    EXPECT_EQ(journal.frames.back(), (std::vector<std::string>{"Rain", "Song"}));
    EXPECT_EQ(journal.listenerVolume, 0.25f);
    const AudioVoice* voice = AudioMixer::VoiceOf(weather);
    ASSERT_NE(voice, nullptr);
    // The volume was set to 1.7 and is held to 1.
    EXPECT_EQ(voice->volume, 1.0f);
    EXPECT_EQ(voice->pitch, 0.5f);
    // Half a second at half pitch covers 0.25 s of the clip.
    EXPECT_NEAR(voice->time, 0.25f, 1e-4);
    EXPECT_EQ(voice->position, Vector3(4, 0, -2));

    // Taking the device away stops it at once, so the stop can be counted here, before the engine
    // reset.
    AudioMixer::SetDevice(nullptr);
    EXPECT_EQ(journal.stops, 1);
}

}  // namespace
}  // namespace engine
