// Camera shakes through the view's noise gains: how long each form holds, the
// fades, and that only the newest shake ever writes the gains.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/camera/camera_noise.hpp"
#include "engine/object/game_object.hpp"
#include "player_rig.hpp"

namespace {

using player_testing::Player;

class CameraShakeTest : public player_testing::PlayerRigTest {
protected:
    CameraShakeTest() : player(LoadYard()), noise(*FirstPersonOf(player).VCamNoise) {}

    float Amplitude() const { return noise.AmplitudeGain; }
    float Frequency() const { return noise.FrequencyGain; }

    Player& player;
    engine::CameraNoise& noise;
};

TEST_F(CameraShakeTest, TheViewsNoiseRestsStill) {
    EXPECT_EQ(Amplitude(), 0);
    EXPECT_EQ(Frequency(), 0);
}

TEST_F(CameraShakeTest, ShortFormsHoldOneSecondOnThePlayerAndAThirdOfOneOnAController) {
    struct Case {
        const char* form;
        std::function<void()> shake;
        float holds;
    };
    const Case cases[] = {
        {"player, 2 arguments", [this] { player.ShakeCamera(2, 3); }, 1.0f},
        {"player, 3 arguments", [this] { player.ShakeCamera(2, 3, 0.5f); }, 0.5f},
        {"controller, 2 arguments", [this] { FirstPersonOf(player).ShakeCamera(2, 3); }, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        c.shake();
        EXPECT_EQ(Amplitude(), 2);
        EXPECT_EQ(Frequency(), 3);
        RunFor(c.holds - 0.05f);
        EXPECT_EQ(Amplitude(), 2) << "still holding";
        RunFor(0.1f);
        EXPECT_EQ(Amplitude(), 0);
        EXPECT_EQ(Frequency(), 0);
    }
}

TEST_F(CameraShakeTest, FadesRampTheGainsInAndOutInAStraightLine) {
    noise.AmplitudeGain = 1;
    noise.FrequencyGain = 1;
    player.ShakeCamera(3, 5, 1, 1, 1);
    // Half way in, both gains have moved the same share from (1, 1) to (3, 5).
    RunFor(0.5f);
    EXPECT_NEAR(Amplitude(), 2, 0.1f);
    EXPECT_NEAR((Amplitude() - 1) / (Frequency() - 1), 0.5f, 1e-4f);
    RunFor(0.6f);
    EXPECT_EQ(Amplitude(), 3);
    EXPECT_EQ(Frequency(), 5);
    // Half way out, the same share from (3, 5) to nothing.
    RunFor(1.4f);
    EXPECT_NEAR(Amplitude(), 1.5f, 0.15f);
    EXPECT_NEAR(Amplitude() / Frequency(), 0.6f, 1e-4f);
    RunFor(0.6f);
    EXPECT_EQ(Amplitude(), 0);
    EXPECT_EQ(Frequency(), 0);
}

TEST_F(CameraShakeTest, AnOlderShakeWritesNothingOnceANewerOneHasBegun) {
    struct Case {
        const char* older;
        float duration;
        float fadeOut;
        float fadeIn;
    };
    // While the newer shake holds, the older one comes to its stop, runs its
    // fade-out, or is still fading in.
    const Case cases[] = {
        {"stops at once", 1, 0, 0}, {"fades out", 0.2f, 1, 0}, {"fades in", 0.2f, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.older);
        player.ShakeCamera(1, 1, c.duration, c.fadeOut, c.fadeIn);
        RunFor(0.3f);
        player.ShakeCamera(4, 6, 2);
        RunFor(1.5f);
        EXPECT_EQ(Amplitude(), 4);
        EXPECT_EQ(Frequency(), 6);
        RunFor(0.6f);
        EXPECT_EQ(Amplitude(), 0);
    }
}

TEST_F(CameraShakeTest, AShakeEndingOnAnInactiveViewLeavesTheGains) {
    player.ShakeCamera(2, 3, 0.2f);
    FirstPersonOf(player).gameObject().SetActive(false);
    RunFor(0.5f);
    EXPECT_EQ(Amplitude(), 2);
    EXPECT_EQ(Frequency(), 3);
}

TEST_F(CameraShakeTest, ThePlayerShakesTheViewItIsIn) {
    player.SwitchPOV(false);
    RunFrames(1);
    engine::CameraNoise& third = *ThirdPersonOf(player).VCamNoise;
    player.ShakeCamera(2, 3);
    EXPECT_EQ(third.AmplitudeGain, 2);
    EXPECT_EQ(Amplitude(), 0);
}

}  // namespace
