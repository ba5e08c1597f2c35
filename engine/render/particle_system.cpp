/*
 * Living particles fill the front of the pool, indices 0 to count_ - 1: a birth writes at count_,
 * and a death moves the last one into the gap. Bursts and the steady rate both go through Emit,
 * which sizes the pool before Spawn indexes it. Update emits, then ages and moves, then checks for
 * the stop action, so a newborn is simulated in its first frame too.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.hpp"
#include "engine/math/random.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/time/time.hpp"

namespace engine {

// The settings are listed by hand, so a new one must be added here or copies fall back to its
// default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      gravityModifier(other.gravityModifier),
      rateOverTime(other.rateOverTime),
      burstCount(other.burstCount),
      coneAngle(other.coneAngle),
      stopAction(other.stopAction),
      maxParticles_(other.maxParticles_) {}

void ParticleSystem::SetMaxParticles(int count) {
    maxParticles_ = std::max(count, 0);
    if (!pool_.empty()) pool_.resize(static_cast<std::size_t>(maxParticles_));
    // Without this, a shrunken pool would leave Simulate and particles() reading past its end.
    count_ = std::min(count_, maxParticles_);
}

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    // Stop leaves this set, so the action still follows once the last particle has died.
    pendingStop_ = true;
    time_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() {
    count_ = 0;
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count && count_ < maxParticles_; ++i) Spawn();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    const float deltaTime = Time::deltaTime();
    if (emitting_) {
        time_ += deltaTime;
        // Emission stops at the end of the duration, counting what was due before it.
        const float due = loop ? deltaTime : deltaTime - std::max(time_ - duration, 0.0f);
        // With a duration of 1, a step of 0.05 that ends at 1.02 counts only 0.03 seconds.
        emitCarry_ += rateOverTime * std::max(due, 0.0f);
        // The fraction waits for later frames: at 10 a second, steps of 0.016 add 0.16 each, so
        // the seventh reaches 1.12, emits one and keeps 0.12.
        const int whole = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(whole);
        Emit(whole);
        if (!loop && time_ >= duration) Stop();
    }
    Simulate(deltaTime);
    if (pendingStop_ && !IsAlive()) RunStopAction();
}

void ParticleSystem::EnsurePool() {
    if (pool_.empty() && maxParticles_ > 0) pool_.resize(static_cast<std::size_t>(maxParticles_));
}

void ParticleSystem::Spawn() {
    const Transform& at = transform();
    // Forward has length 1, so a sideways offset of up to tan(coneAngle) tilts it by at most that
    // angle; 45 degrees gives an offset of up to 1.
    const Vector2 spread = Random::InsideUnitCircle() * std::tan(coneAngle * Mathf::Deg2Rad);
    const Vector3 direction =
        (at.forward() + at.right() * spread.x + at.up() * spread.y).Normalized();
    Particle& particle = pool_[static_cast<std::size_t>(count_++)];
    particle.position = at.position();
    particle.velocity = direction * startSpeed;
    particle.color = startColor;
    particle.size = startSize;
    particle.startLifetime = startLifetime;
    particle.remainingLifetime = startLifetime;
}

void ParticleSystem::Simulate(float deltaTime) {
    const Vector3 pull = Physics::gravity() * gravityModifier * deltaTime;
    for (int i = 0; i < count_;) {
        Particle& particle = pool_[static_cast<std::size_t>(i)];
        particle.remainingLifetime -= deltaTime;
        if (particle.remainingLifetime <= 0) {
            // The last one takes its place; order means nothing to a cloud of sparks.
            particle = pool_[static_cast<std::size_t>(--count_)];
            // The index stays put, because the particle just moved here has not been stepped yet.
            continue;
        }
        particle.velocity = particle.velocity + pull;
        particle.position = particle.position + particle.velocity * deltaTime;
        // Worked out afresh from startColor, so the fade is linear and a changed start alpha also
        // reaches living particles.
        particle.color.a = startColor.a * particle.remainingLifetime / particle.startLifetime;
        ++i;
    }
}

void ParticleSystem::RunStopAction() {
    // Cleared first, so a Play set off by the action or coming after it can arm it again.
    pendingStop_ = false;
    switch (stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Destroy(&gameObject());
            break;
    }
}

}  // namespace engine
