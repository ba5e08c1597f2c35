/*
 * Checks the flying icons that carry a reward to a counter or scatter in place. Particle's static
 * calls reach the controller that the game's UI root brings along, and the controller moves
 * particles between two parents: one for those in flight and one for those parked for reuse. The
 * tests count the children of these parents while frames pass to follow spawning, landing and
 * reuse. The fixture makes the root first, since the controller and the counter are both taken
 * from it.
 */
#include "ui/particle/particle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/object/destroy.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "ui/particle/round_particle_burst.hpp"
#include "ui_test.hpp"

namespace {

using engine::LogLevel;
using engine::Vector3;
using Ondravex::UI::MenuManager;
using Ondravex::UI::Particle::Particle;
using Ondravex::UI::Particle::ParticleController;

const Vector3 kStart(300, 200, 0);
const Vector3 kEnd(1500, 900, 0);

// The game's UI root with its particle controller and one money counter.
class ParticleTest : public ui_testing::UiTest {
protected:
    // Members are initialised in the order they are declared, so root has to stay ahead of
    // controller and counter, which both depend on it.
    ParticleTest()
        : root(MakeGameRoot()),
          controller(*Particle::burst),
          counter(static_cast<engine::RectTransform&>(
              engine::GameObject::CreateUI("Money Counter", &root.gameObject()).transform())),
          icon(engine::Assets::Add(
              std::make_unique<engine::Sprite>("Icon_Pearl", engine::Vector2(64, 64)))) {
        counter.SetPosition({1700, 1000, 0});
        root.DefaultMoneyCounters = {&counter};
        // A first frame, so a batch reads a real frame time.
        RunFrames(1);
        // Drops whatever was played during setup, so tests can compare the whole list.
        sounds.clear();
    }

    // A particle's parent tells its state: children of activeParticles are in flight, children of
    // particlePool have finished and wait to be used again.
    int Flying() const { return controller.activeParticles->childCount(); }
    int Parked() const { return controller.particlePool->childCount(); }
    std::vector<engine::Transform*> ParkedParticles() const {
        std::vector<engine::Transform*> parked;
        parked.reserve(static_cast<std::size_t>(Parked()));
        for (int i = 0; i < Parked(); ++i) parked.push_back(&controller.particlePool->GetChild(i));
        return parked;
    }

    MenuManager& root;
    ParticleController& controller;
    engine::RectTransform& counter;
    engine::Sprite* icon;
};

// Bounds on how many particles one frame may add. With a gap of 0.2 / 29, about 0.0069 s, a frame
// at 60 fps spans about 2.4 gaps, so 2 or 3 appear; at 10 fps it spans 14.5, so 14 or 15 do.
struct SpawnCase {
    int framesPerSecond;
    int fewestPerFrame;
    int mostPerFrame;
};

void PrintTo(const SpawnCase& c, std::ostream* out) {
    *out << c.framesPerSecond << " fps";
}

class ParticleSpawnTest : public ParticleTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(ParticleSpawnTest, ABatchSpreadsItsParticlesEvenlyOverItsSpawnDuration) {
    const SpawnCase& c = GetParam();
    step = 1.0f / static_cast<float>(c.framesPerSecond);
    // Lets one frame pass at the new rate, because a batch reads the frame time when it starts.
    RunFrames(1);

    // 30 particles over 0.2 s: a gap of 0.2 / 29 s between two.
    Particle::Collect(kStart, kEnd, icon);
    // The first entry holds the particles that the Collect call shows by itself, before another
    // frame runs.
    std::vector<int> perFrame{Flying()};
    int frames = 0;
    // The limit of 100 frames ends the loop if the batch never reaches 30; the check after it then
    // fails instead of hanging.
    while (Flying() < 30 && frames < 100) {
        const int before = Flying();
        RunFrames(1);
        ++frames;
        perFrame.push_back(Flying() - before);
    }
    ASSERT_EQ(Flying(), 30);
    // The last particle is due at 0.2 s, which may fall inside a frame, so one extra step is
    // allowed.
    EXPECT_LE(static_cast<float>(frames) * step, 0.2f + step);
    // The last frame shows what is left over.
    for (std::size_t i = 0; i + 1 < perFrame.size(); ++i) {
        EXPECT_GE(perFrame[i], c.fewestPerFrame) << "frame " << i;
        EXPECT_LE(perFrame[i], c.mostPerFrame) << "frame " << i;
    }
    EXPECT_LE(perFrame.back(), c.mostPerFrame);
    RunFrames(2);
    EXPECT_EQ(Flying(), 30);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ParticleSpawnTest,
                         ::testing::Values(SpawnCase{60, 2, 3}, SpawnCase{10, 14, 15}),
                         [](const auto& named) {
                             return std::to_string(named.param.framesPerSecond) + "fps";
                         });

// The last particle comes at the end of the spawn duration: two over 0.5 s are one gap of 0.5 s
// apart. A single particle has no gap and a duration of zero leaves none, so in both cases all are
// out at once.
struct BatchEndCase {
    const char* name;
    int count;
    float spawnDuration;
    // When the last particle has been shown.
    float lastShownAfter;
};

void PrintTo(const BatchEndCase& c, std::ostream* out) {
    *out << c.name;
}

class ParticleBatchEndTest : public ParticleTest,
                             public ::testing::WithParamInterface<BatchEndCase> {};

TEST_P(ParticleBatchEndTest, ABatchEndsWithItsLastParticle) {
    const BatchEndCase& c = GetParam();
    // Every particle in flight runs one sequence; the batch itself is the only other routine.
    const std::size_t idle = engine::RoutineScheduler::Count();
    // A flight of 10 s keeps the particles in the air during the checks, so none lands and lowers
    // the count.
    Particle::Collect(kStart, kEnd, icon, c.count, c.spawnDuration, 100, 1, true, true, 10);
    RunFor(c.lastShownAfter);
    RunFrames(2);
    EXPECT_EQ(Flying(), c.count);
    // One routine per flying particle and no more; a batch still waiting after its last particle
    // would add another.
    EXPECT_EQ(engine::RoutineScheduler::Count(), idle + static_cast<std::size_t>(Flying()));
}

INSTANTIATE_TEST_SUITE_P(Batches, ParticleBatchEndTest,
                         ::testing::Values(BatchEndCase{"OneParticle", 1, 0.2f, 0.0f},
                                           BatchEndCase{"TwoParticlesWideApart", 2, 0.5f, 0.5f},
                                           BatchEndCase{"FourParticlesAtOnce", 4, 0.0f, 0.0f}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(ParticleTest, ACollectPlaysItsSoundOnceAndEachParticleEndsAtTheCounter) {
    // A spawn duration of zero shows all five within the call, yet the sound is expected once for
    // the batch and not once per particle.
    Particle::CollectMoney(kStart, 5, 0.0f);
    EXPECT_EQ(sounds, (ui_testing::Journal{"Money_Collect"}));
    EXPECT_EQ(Flying(), 5);
    RunFor(1.05f);
    ASSERT_EQ(Parked(), 5);
    for (engine::Transform* particle : ParkedParticles()) {
        EXPECT_NEAR(particle->position().x, 1700, 0.01f);
        EXPECT_NEAR(particle->position().y, 1000, 0.01f);
        EXPECT_EQ(particle->gameObject().GetComponent<engine::Image>()->sprite.Get(),
                  controller.MoneyIcon.Get());
    }
}

TEST_F(ParticleTest, WithoutAVisibleMoneyCounterMoneyShowsNothing) {
    // With the sole counter hidden there is no target. CollectMoney and BurstMoney each log the
    // error once, hence two messages, and neither spawns or plays anything.
    counter.gameObject().SetActive(false);
    Particle::CollectMoney(kStart);
    Particle::BurstMoney(kStart);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>(
                  2, "No Money Counter Found, Please Provide At Least One Active Money Counter")));
    EXPECT_EQ(Flying(), 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ParticleTest, AllowedToTheHiddenCounterMoneyFliesToIt) {
    counter.gameObject().SetActive(false);
    // Lifts the demand for a visible counter, so the particles head for the hidden one's position
    // without an error.
    controller.TargetToDisabledMoneyCounter = true;
    Particle::CollectMoney(kStart, 3, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    RunFor(1.05f);
    ASSERT_EQ(Parked(), 3);
    for (engine::Transform* particle : ParkedParticles())
        EXPECT_NEAR((particle->position() - Vector3(1700, 1000, 0)).Magnitude(), 0, 0.01f);
}

TEST_F(ParticleTest, ABurstScattersInPlaceForHalfItsDuration) {
    // The end point plays no part in a burst. With a duration of 1 s the particles are parked
    // after 0.5 s, at most 100 from the start; the extra 0.01 covers rounding.
    Particle::Burst(kStart, kEnd, icon, 12, 0.0f, 100, 1, true, true, 1.0f);
    EXPECT_TRUE(sounds.empty());
    RunFor(0.5f);
    RunFrames(1);
    ASSERT_EQ(Parked(), 12);
    for (engine::Transform* particle : ParkedParticles())
        EXPECT_LE((particle->position() - kStart).Magnitude(), 100.01f);
}

TEST_F(ParticleTest, AFlyingParticlePopsToItsSizeHoldsItAndShrinksAway) {
    Particle::Collect(kStart, kEnd, icon, 1, 0.0f, 100, 2, true, true, 1.0f);
    // Taken while in flight; the reference can still be read after landing because the particle is
    // parked, not destroyed.
    engine::Transform& particle = controller.activeParticles->GetChild(0);
    std::vector<float> scales;
    while (Parked() == 0 && scales.size() < 200) {
        RunFrames(1);
        scales.push_back(particle.localScale().x);
    }
    EXPECT_LE(*std::max_element(scales.begin(), scales.end()), 2.0f);
    // The full size of 2 has to last at least three frames. Together with the maximum above, this
    // rules out both an overshoot and a mere peak.
    EXPECT_GE(std::count(scales.begin(), scales.end(), 2.0f), 3);
    EXPECT_EQ(scales.back(), 0.0f);
    EXPECT_EQ(particle.gameObject().GetComponent<engine::Image>()->color.a, 0.0f);
}

TEST_F(ParticleTest, FlightsOutlivingTheirSceneLeaveItsParticlesAlone) {
    Particle::Collect(kStart, kEnd, icon, 20, 0.1f);
    RunFrames(3);
    // Takes away the controller and the particles while flights are under way. Running on past
    // their normal end must not touch the destroyed objects or log an error.
    engine::DestroyImmediate(&root.gameObject());
    RunFor(1.1f);
    EXPECT_EQ(Particle::burst.Get(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ParticleTest, ParkedParticlesAreTakenBeforeNewCopiesAreMade) {
    Particle::Collect(kStart, kEnd, icon, 5, 0.0f, 100, 1, true, true, 0.2f);
    RunFor(0.25f);
    ASSERT_EQ(Parked(), 5);
    Particle::Burst(kStart, kEnd, icon, 3, 0.0f);
    EXPECT_EQ(Flying(), 3);
    EXPECT_EQ(Parked(), 2);
    Particle::Burst(kStart, kEnd, icon, 4, 0.0f);
    // The earlier burst left two parked. Four more take those two and need two new copies, so five
    // particles have grown to seven and not to nine.
    EXPECT_EQ(Flying() + Parked(), 7);
}

}  // namespace
