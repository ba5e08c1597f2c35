/*
 * Steps particle effects through frames of a fixed 0.1 s and compares counts, positions and
 * colours with values worked out by hand. MakeEffect builds an effect with its settings in place
 * before it is enabled, and RunFrames then drives emission, motion and ageing. The later tests
 * cover what happens around the particles: the full pool, the stop action, an object destroyed in
 * the middle of a frame, and copying.
 */
#include "engine/render/particle_system.hpp"

#include <gtest/gtest.h>

#include "engine/object/behaviour.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/physics.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // With this step, a rate of 20 per second gives 2 particles a frame.
    ParticleSystemTest() { step = 0.1f; }

    // An effect on a new object, set up before it is enabled.
    template <class Configure>
    ParticleSystem& MakeEffect(Configure configure) {
        GameObject& object = GameObject::Create("Effect");
        // The object is inactive while the component is added and configured, so that an effect
        // that plays on enable sees its final settings. Otherwise its first burst could come from
        // the defaults.
        object.SetActive(false);
        auto& effect = object.AddComponent<ParticleSystem>();
        configure(effect);
        object.SetActive(true);
        return effect;
    }
};

TEST_F(ParticleSystemTest, APlayEmitsItsBurstThenItsRateUntilTheDurationEnds) {
    ParticleSystem& effect = MakeEffect([](ParticleSystem& e) {
        e.burstCount = 5;
        e.rateOverTime = 20;
        e.duration = 0.5f;
        // Longer than the whole test, so no particle dies and the count equals what has been
        // emitted.
        e.startLifetime = 10;
    });
    EXPECT_TRUE(effect.isPlaying()) << "plays when enabled";
    EXPECT_EQ(effect.particleCount(), 5);
    RunFrames(3);
    // Three frames are 0.3 s, and 0.3 * 20 = 6 on top of the burst of 5.
    EXPECT_EQ(effect.particleCount(), 5 + 6);
    RunFrames(4);
    // Seven frames are 0.7 s, but the rate stops at the duration: 0.5 * 20 = 10.
    EXPECT_EQ(effect.particleCount(), 5 + 10) << "nothing after the duration";
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.IsAlive());

    // Playing again restarts the clock and emits a new burst at once, while the 15 earlier
    // particles stay.
    effect.Play();
    EXPECT_EQ(effect.particleCount(), 15 + 5);
    EXPECT_FLOAT_EQ(effect.time(), 0);
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongForwardFallFadeAndDieAtTheirLifetime) {
    ParticleSystem& effect = MakeEffect([](ParticleSystem& e) {
        e.playOnAwake = false;
        // No spread, so the direction is exactly the object's forward and the position can be
        // predicted.
        e.coneAngle = 0;
        e.startSpeed = 2;
        e.gravityModifier = 1;
        e.startLifetime = 0.5f;
        e.startColor = Color(1, 0.5f, 0, 0.8f);
    });
    // A yaw of 90 degrees turns forward from +z to +x, so the flight shows in x while z stays at
    // 3.
    effect.transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    effect.Emit(1);
    ASSERT_EQ(effect.particleCount(), 1);
    EXPECT_FALSE(effect.isPlaying()) << "emitting is not playing";
    RunFrames(2);
    const Particle& particle = effect.particles()[0];
    const float g = Physics::gravity().y;
    // Velocity first, then position, each step of 0.1 s.
    EXPECT_NEAR(particle.position.x, 1 + 2 * 0.2f, 1e-4f);
    // The speed is 0.1g after the first step and 0.2g after the second, so the fall is 0.01g +
    // 0.02g = 0.03g. Moving before accelerating would give 0.01g.
    EXPECT_NEAR(particle.position.y, 2 + g * 0.01f * 3, 1e-4f);
    EXPECT_NEAR(particle.position.z, 3, 1e-4f);
    // After 0.2 s of a 0.5 s life, 0.3 s is left, so alpha is 0.8 * 0.6 = 0.48. Only alpha fades;
    // red keeps its start value.
    EXPECT_NEAR(particle.color.a, 0.8f * 0.3f / 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(particle.color.r, 1);
    // Checked at 0.4 s and at 0.6 s, not at 0.5 s, where rounding of the summed steps would decide
    // the result.
    RunFrames(2);
    EXPECT_EQ(effect.particleCount(), 1);
    RunFrames(2);
    EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(ParticleSystemTest, AFullPoolDropsTheExtraAndKeepsItsStorage) {
    ParticleSystem& effect = MakeEffect([](ParticleSystem& e) {
        e.loop = true;
        // Ten particles a frame against a pool of 8, with lives of 0.35 s, so the pool keeps
        // overflowing while its slots are freed and reused.
        e.rateOverTime = 100;
        e.startLifetime = 0.35f;
        e.SetMaxParticles(8);
    });
    effect.Emit(20);
    EXPECT_EQ(effect.particleCount(), 8);
    // The address must stay the same through all 20 frames: emitting and dying may not reallocate
    // the pool.
    const Particle* storage = effect.particles().data();
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        EXPECT_LE(effect.particleCount(), 8);
        EXPECT_EQ(effect.particles().data(), storage) << "frame " << frame;
    }
    // Lowering the limit takes effect at once on the particles already alive.
    effect.SetMaxParticles(3);
    EXPECT_LE(effect.particleCount(), 3);
    effect.Clear();
    EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheStopActionRunsOnceTheLastParticleIsGone) {
    struct Case {
        const char* name;
        ParticleSystemStopAction action;
        bool active;
        bool alive;
    };
    const Case cases[] = {
        {"None", ParticleSystemStopAction::None, true, true},
        {"Disable", ParticleSystemStopAction::Disable, false, true},
        {"Destroy", ParticleSystemStopAction::Destroy, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& effect = MakeEffect([&](ParticleSystem& e) {
            // A looping effect does not finish by its duration, so it is the Stop call below that
            // leads to the action.
            e.loop = true;
            e.burstCount = 3;
            e.startLifetime = 0.25f;
            e.stopAction = c.action;
        });
        // The Ref turns false when the object is destroyed, so it can still be asked in the
        // Destroy case, where a plain reference would dangle.
        const Ref<GameObject> object(&effect.gameObject());
        RunFrames(5);
        effect.Stop();
        EXPECT_TRUE(effect.IsAlive()) << "its particles run out first";
        // 0.3 s is longer than the 0.25 s lifetime, so the particles alive at Stop have died and
        // the action has run.
        RunFrames(3);
        ASSERT_EQ(static_cast<bool>(object), c.alive);
        if (c.alive) {
            EXPECT_EQ(object->activeSelf(), c.active);
        }
        RunFrames(2);
    }
}

// Destroys the effect's object at once from its own update, before the effect runs.
class Breaker : public Behaviour {
public:
    // A lower order runs earlier in the frame, so the object is already gone when the effect's
    // turn comes.
    static constexpr int kExecutionOrder = -1;
    void Update() override {
        // With frames at 2, the first update lets the effect run once and the second destroys the
        // object. This component goes with it, so nothing may follow the call.
        if (--frames == 0) DestroyImmediate(&gameObject());
    }
    int frames = 2;
};

TEST_F(ParticleSystemTest, AnEffectGoesSafelyWithItsObjectMidFlight) {
    ParticleSystem& effect = MakeEffect([](ParticleSystem& e) {
        e.loop = true;
        e.burstCount = 10;
        e.stopAction = ParticleSystemStopAction::Destroy;
    });
    effect.gameObject().AddComponent<Breaker>();
    const Ref<ParticleSystem> ref(&effect);
    // Destroyed in the second frame; the two after it must run without reaching the effect again.
    RunFrames(4);
    EXPECT_FALSE(ref);
}

TEST_F(ParticleSystemTest, ACopyKeepsTheSettingsAndStartsWithNoParticles) {
    ParticleSystem& effect = MakeEffect([](ParticleSystem& e) {
        e.playOnAwake = false;
        e.startSpeed = 7;
        e.SetMaxParticles(4);
    });
    // The original holds 3 live particles, so a copy that took them over would not start at 0.
    effect.Emit(3);
    ParticleSystem& copy = Instantiate(effect);
    EXPECT_EQ(copy.particleCount(), 0);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.startSpeed, 7);
    EXPECT_EQ(copy.maxParticles(), 4);
    // The copied limit applies to the copy's own pool: 4 of the 10 are kept.
    copy.Emit(10);
    EXPECT_EQ(copy.particleCount(), 4);
}

}  // namespace
}  // namespace engine
