#pragma once
// The particle controller scenes use ("Ondravex/UI/Particle Controller").

#include "ui/particle/round_particle_burst.hpp"

namespace Ondravex::UI::Particle {

class OXRoundParticleBurst : public RoundParticleBurst {};

}  // namespace Ondravex::UI::Particle
