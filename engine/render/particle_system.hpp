#pragma once
// A particle effect as state the front end may draw: particles born at the
// object's position, flying off along its forward axis within a cone, pulled
// by gravity and fading over their lifetime. Playing emits a burst at once
// and then a steady rate until the duration ends (never, when it loops);
// Stop ends the emission and lets the living particles run out; Emit adds
// particles now, playing or not. Simulated at the update step, in scaled
// time, while the component is enabled on an active object.
//
// The particles live in a pool sized once to maxParticles (on the first play
// or emit, or by SetMaxParticles); emitting into a full pool drops the extra,
// so a running effect allocates nothing from frame to frame.
//
// Lifetime: nothing but its object holds the component; its per-frame step
// is the behaviour's own and ends with it. When an effect that played has
// stopped and its last particle is gone, its stop action runs once: Disable
// switches its object off, Destroy destroys it (from inside the effect's own
// update, which returns at once), so effect copies clean up after themselves.

#include <span>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"

namespace engine {

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2 };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color = Color::white;
    float size = 0;
    // Seconds left, and the seconds it was born with.
    float remainingLifetime = 0;
    float startLifetime = 0;
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    // A copy takes the settings; it has no particles and is not playing.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override = default;

    // Seconds of emission per play.
    float duration = 1;
    bool loop = false;
    // Plays whenever it is enabled.
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 0.1f;
    Color startColor = Color::white;
    // Times the physics gravity.
    float gravityModifier = 0;
    // Particles a second while emitting, and how many a play starts with.
    float rateOverTime = 10;
    int burstCount = 0;
    // Half-angle of the cone, degrees: 0 fires straight along forward.
    float coneAngle = 25;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

    int maxParticles() const { return maxParticles_; }
    // Resizes the pool; particles beyond the new size are dropped.
    void SetMaxParticles(int count);

    // From the start: the play time goes back to 0 and the burst is emitted.
    void Play();
    void Stop();
    // Drops every living particle.
    void Clear();
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || count_ > 0; }
    // Seconds since the last Play.
    float time() const { return time_; }
    int particleCount() const { return count_; }
    std::span<const Particle> particles() const {
        return {pool_.data(), static_cast<std::size_t>(count_)};
    }

    void OnEnable() override;
    void Update() override;

private:
    void EnsurePool();
    void Spawn();
    void Simulate(float deltaTime);
    void RunStopAction();

    int maxParticles_ = 100;
    std::vector<Particle> pool_;
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    // Set by a play; the stop action runs once the effect has run out.
    bool pendingStop_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
};

}  // namespace engine
