/*
 * Checks when a director playing a one-second asset stops, tells its listeners and rewinds. Each
 * test makes a director, gives it the fixture's asset before playing, and lets the engine's frames
 * carry it towards or past the end. Listeners count the stops, so one raised too often shows as
 * well as one missed.
 */
#include "engine/timeline/playable_director.hpp"

#include <gtest/gtest.h>

#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::GameObject;
using engine::PlayableDirector;
using engine::TimelineAsset;

class PlayableDirectorTest : public testing_support::EngineTest {
protected:
    PlayableDirector& MakeDirector() {
        return GameObject::Create("director").AddComponent<PlayableDirector>();
    }
    TimelineAsset asset{"one second", 1.0};
    int stops = 0;
};

TEST_F(PlayableDirectorTest, PlayingEndsOnceAtTheAssetsEnd) {
    PlayableDirector& director = MakeDirector();
    director.playableAsset = &asset;
    director.stopped.AddListener([this] { ++stops; });
    director.Play();
    // This run ends 0.05 s short of the asset's end, and the next one goes on to 1.05 s.
    RunFor(0.95f);
    EXPECT_TRUE(director.isPlaying());
    EXPECT_EQ(stops, 0);
    RunFor(0.1f);
    EXPECT_FALSE(director.isPlaying());
    EXPECT_EQ(director.time(), 0);
    // Two more seconds would bring a second stop if the director went on raising it after its end.
    RunFor(2.0f);
    EXPECT_EQ(stops, 1);
}

TEST_F(PlayableDirectorTest, StopRaisesStoppedOnlyWhilePlaying) {
    PlayableDirector& director = MakeDirector();
    director.playableAsset = &asset;
    director.stopped.AddListener([this] { ++stops; });
    // Nothing has played yet, so this stop must go unannounced.
    director.Stop();
    EXPECT_EQ(stops, 0);
    director.Play();
    RunFrames(3);
    director.Stop();
    director.Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director.time(), 0);
}

TEST_F(PlayableDirectorTest, AListenerMayDestroyTheDirectorsObjectAtTheEnd) {
    PlayableDirector& director = MakeDirector();
    director.playableAsset = &asset;
    // This reference may outlive the object: Get gives null once the object is destroyed, which a
    // plain C++ reference could not tell.
    const engine::Ref<GameObject> object(&director.gameObject());
    director.stopped.AddListener([this, object] {
        ++stops;
        if (GameObject* alive = object.Get()) engine::DestroyImmediate(alive);
    });
    director.Play();
    RunFor(1.5f);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(PlayableDirectorTest, ACopyKeepsTheAuthoredEndBindingAndHasNotPlayed) {
    struct Receiver : engine::Behaviour {
        int calls = 0;
        void Ended() { ++calls; }
    };
    GameObject& root = GameObject::Create("root");
    Receiver& receiver = root.AddComponent<Receiver>();
    PlayableDirector& director = root.AddComponent<PlayableDirector>();
    director.playableAsset = &asset;
    director.stopped.AddPersistentListener(receiver, &Receiver::Ended);
    // The original is already playing when it is copied, so a playing state carried over would
    // show.
    director.Play();
    GameObject& copy = engine::Instantiate(root);
    auto* copied = copy.GetComponent<PlayableDirector>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isPlaying());
    copied->Play();
    RunFor(1.5f);
    // Each director tells its own receiver.
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_EQ(copy.GetComponent<Receiver>()->calls, 1);
}

}  // namespace
