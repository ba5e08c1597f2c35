#pragma once
// Marks a collider's object as a floor, wall or ceiling that takes
// decorations. Placed decorations hang under it, saved by its key, which
// must be unique in the scene.

#include <string>

#include "engine/object/behaviour.hpp"
#include "player/decoration/i_decoration_surface.hpp"

namespace Ondravex::Decoration {

class DecorationSurface : public engine::Behaviour, public IDecorationSurface {
public:
    std::string SurfaceKey;
    ::Ondravex::Decoration::SurfaceType SurfaceType = SurfaceType::Floors;

    ::Ondravex::Decoration::SurfaceType surfaceType() const override { return SurfaceType; }
};

class OXDecorationSurface : public DecorationSurface {};

}  // namespace Ondravex::Decoration
