#pragma once
// What a decoration may be placed on, and the marker of anything that is
// such a surface.

#include <cstdint>

namespace Ondravex::Decoration {

enum class SurfaceType : std::int32_t { Floors = 0, Walls = 1, Ceilings = 2 };

class IDecorationSurface {
public:
    virtual ~IDecorationSurface() = default;
    virtual SurfaceType surfaceType() const = 0;

protected:
    IDecorationSurface() = default;
    IDecorationSurface(const IDecorationSurface&) = default;
    IDecorationSurface& operator=(const IDecorationSurface&) = default;
};

}  // namespace Ondravex::Decoration
