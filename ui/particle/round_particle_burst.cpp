/*
 * Flies single particles and recycles them. Show takes an image from GetParticle, picks a random
 * scatter point, fixes the route in a Flight and starts a sequence that calls Step with the
 * progress t from 0 to 1. When the sequence ends, the image is moved back under the pool, where
 * the next GetParticle finds it. The images keep their last look while parked, so Show sets size,
 * icon and colour afresh each time.
 */
#include "ui/particle/round_particle_burst.hpp"

#include <array>

#include "core/catmull_rom.hpp"
#include "core/ease.hpp"
#include "core/sequence.hpp"
#include "engine/log/log.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/random.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "ui/ui_sounds.hpp"

namespace Ondravex::UI::Particle {

namespace {

// The fixed plan of one particle, copied into its sequence so that later calls cannot alter it. An
// end equal to middle marks a particle that stays in place.
struct Flight {
    engine::Vector3 start;
    engine::Vector3 middle;
    engine::Vector3 end;
    float size = 1.0f;
    bool scale = true;
    bool fade = true;
};

void SetScale(engine::Image& particle, float size) {
    particle.transform().SetLocalScale(engine::Vector3::one * size);
}

// A fraction of 0 is opaque white and 1 is fully transparent; the icon's own colours are kept
// because the tint stays white.
void SetFade(engine::Image& particle, float fraction) {
    particle.color = engine::Color::Lerp(engine::Color::white, RoundParticleBurst::Clear, fraction);
}

void Step(engine::Image& particle, const Flight& flight, float t) {
    engine::Transform& placed = particle.transform();
    // No second leg: the particle eases out to its scatter point and shrinks or fades on the way,
    // without the growing phase. The limit is a squared distance, so points closer than 0.00001
    // count as the same.
    if ((flight.end - flight.middle).SqrMagnitude() < 1e-10f) {
        const std::array<engine::Vector3, 2> path{flight.start, flight.end};
        placed.SetPosition(CatmullRom::Evaluate(path, Ease::SineOut(t)));
        const float f = engine::Mathf::Clamp01(Ease::QuintIn(t));
        if (flight.scale) SetScale(particle, engine::Mathf::Lerp(flight.size, 0.0f, f));
        if (flight.fade) SetFade(particle, f);
        return;
    }
    const std::array<engine::Vector3, 3> path{flight.start, flight.middle, flight.end};
    placed.SetPosition(CatmullRom::Evaluate(path, t));
    // The first half of the time is for growing, the second for vanishing.
    if (t < 0.5f) {
        // The clamp cuts the overshoot: full size early, then held.
        const float grown = engine::Mathf::Clamp01(Ease::BackOut(2.0f * t));
        if (flight.scale) SetScale(particle, engine::Mathf::Lerp(0.0f, flight.size, grown));
        if (flight.fade) SetFade(particle, 0.0f);
        return;
    }
    // The second half is stretched back to 0 to 1, and the fifth-power curve holds the change back
    // to the end: at t = 0.75 the input is 0.5 and f about 0.03, so the particle is still 97% of
    // its size.
    const float f = engine::Mathf::Clamp01(Ease::QuintIn(2.0f * (t - 0.5f)));
    if (flight.scale) SetScale(particle, engine::Mathf::Lerp(flight.size, 0.0f, f));
    if (flight.fade) SetFade(particle, f);
}

}  // namespace

void RoundParticleBurst::Show(engine::Vector3 startPosition, engine::Vector3 endPosition,
                              float radius, bool stay, const engine::Ref<engine::Sprite>& icon,
                              float size, bool scale, bool fade, float duration,
                              std::string_view sound) {
    // Over the root's other children, whatever Visibility says.
    transform().SetAsLastSibling();
    const engine::Vector2 scatter = engine::Random::InsideUnitCircle();
    engine::Image* particle = GetParticle(startPosition);
    if (particle == nullptr) return;

    const engine::Vector3 start = particle->transform().position();
    // The scatter point lies in the plane of the start: a random offset of (0.5, 0) with radius
    // 100 puts it 50 units to the side, with z unchanged.
    const engine::Vector3 middle =
        start + engine::Vector3(scatter.x * radius, scatter.y * radius, 0.0f);
    const Flight flight{.start = start,
                        .middle = middle,
                        .end = stay ? middle : endPosition,
                        .size = size,
                        .scale = scale,
                        .fade = fade};
    // Played for each particle that is given a sound; a batch plays its own once and passes none
    // here.
    if (!sound.empty()) PlaySound(sound);

    float lifetime = RandomDuration(duration);
    // A staying particle has only one of the two legs to cover, so a base duration of 1 second
    // gives it 0.25 to 0.5 seconds instead of 0.5 to 1.
    if (stay) lifetime *= 0.5f;
    // The callbacks hold references to the particle and the pool, not the controller, so each can
    // check that its objects still exist when it runs.
    const engine::Ref<engine::Image> flying = particle;
    const engine::Ref<engine::Transform> pool = particlePool;
    // Bound to the particle: a particle destroyed with its scene is left alone.
    Sequence::Start(
        *particle, lifetime,
        [flying, flight](float t) {
            if (engine::Image* live = flying.Get()) Step(*live, flight, t);
        },
        [flying, pool] {
            if (flying && pool) flying->transform().SetParent(pool.Get());
        });

    // Set after the sequence's first step, so the first frame shows the particle whole.
    SetScale(*particle, size);
    // A reused image may still be transparent from its last flight, and Step leaves the colour
    // alone when fade is off.
    particle->sprite = icon;
    particle->color = engine::Color::white;
}

float RoundParticleBurst::RandomDuration(float baseDuration) {
    return engine::Random::Range(0.5f, 1.0f) * baseDuration;
}

engine::Image* RoundParticleBurst::GetParticle(engine::Vector3 startPosition) {
    engine::Transform* pool = particlePool.Get();
    engine::Transform* flying = activeParticles.Get();
    if (pool == nullptr || flying == nullptr) return nullptr;
    engine::Image* particle = nullptr;
    // A copy is made only when nothing is parked, so the number of images grows no further than
    // the most that were in flight together.
    if (pool->childCount() > 0) {
        engine::Transform& parked = pool->GetChild(0);
        parked.SetParent(flying);
        particle = parked.gameObject().GetComponent<engine::Image>();
    } else if (const engine::Image* original = ParticleTemplate.Get()) {
        particle = &engine::Instantiate(*original, flying);
    } else {
        engine::Log::Error("Particle controller has no particle template: nothing is shown", this);
        return nullptr;
    }
    // Placed after the change of parent, so the world position holds whatever parent the image
    // came from.
    if (particle != nullptr) particle->transform().SetPosition(startPosition);
    return particle;
}

}  // namespace Ondravex::UI::Particle
