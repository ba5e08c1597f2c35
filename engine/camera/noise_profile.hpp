#pragma once
// The shape of a camera shake: for each axis of the camera, a sum of sine
// waves. It is the same on every run, so a shake can be tested and replayed.
// An axis never strays further than the sum of its waves' amplitudes.

#include <array>
#include <vector>

#include "engine/math/vector3.hpp"

namespace engine {

struct NoiseWave {
    // Cycles a second.
    float Frequency = 1;
    float Amplitude = 0;
    // Where in its cycle the wave starts, in whole cycles.
    float Phase = 0;
};

struct NoiseProfile {
    using Channel = std::vector<NoiseWave>;

    // Moves along the camera's right, up and forward, in world units.
    std::array<Channel, 3> Position;
    // Turns about the camera's right, up and forward, in degrees.
    std::array<Channel, 3> Rotation;

    // A hand-held camera: a slow sway with a little tremor on top.
    static NoiseProfile Handheld();

    // The offsets at a time in seconds.
    Vector3 PositionAt(double time) const { return Evaluate(Position, time); }
    Vector3 RotationAt(double time) const { return Evaluate(Rotation, time); }

private:
    static Vector3 Evaluate(const std::array<Channel, 3>& channels, double time);
};

}  // namespace engine
