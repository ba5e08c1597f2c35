#pragma once
// The particle controller the game uses: each particle scatters to a random
// point within the radius of its start and, unless it stays in place, flies
// on along a curve to the end, popping in and shrinking and fading out.

#include <string_view>

#include "engine/math/color.hpp"
#include "ui/particle/particle_controller.hpp"

namespace Ondravex::UI::Particle {

class RoundParticleBurst : public ParticleController {
public:
    // White, fully transparent: where a fading particle ends.
    static constexpr engine::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};

    using ParticleController::Show;
    void Show(engine::Vector3 startPosition, engine::Vector3 endPosition, float radius, bool stay,
              const engine::Ref<engine::Sprite>& icon, float size, bool scale, bool fade,
              float duration, std::string_view sound) override;

    // Half to all of the base duration, at random.
    virtual float RandomDuration(float baseDuration);
    // A parked particle, or a new copy of the template when none is parked,
    // moved among the flying ones and placed at the start; null when the
    // controller has no pool or no template.
    virtual engine::Image* GetParticle(engine::Vector3 startPosition);
};

}  // namespace Ondravex::UI::Particle
