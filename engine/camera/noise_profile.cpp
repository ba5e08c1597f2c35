#include "engine/camera/noise_profile.hpp"

#include <cmath>
#include <numbers>

namespace engine {

NoiseProfile NoiseProfile::Handheld() {
    // Frequencies that share no small multiple, so the sway never visibly repeats.
    return NoiseProfile{
        .Position = {{
            {{.Frequency = 0.83f, .Amplitude = 0.03f, .Phase = 0.11f},
             {.Frequency = 2.71f, .Amplitude = 0.01f, .Phase = 0.62f}},
            {{.Frequency = 0.67f, .Amplitude = 0.03f, .Phase = 0.37f},
             {.Frequency = 3.13f, .Amplitude = 0.01f, .Phase = 0.84f}},
            {{.Frequency = 0.53f, .Amplitude = 0.02f, .Phase = 0.29f}},
        }},
        .Rotation = {{
            {{.Frequency = 0.41f, .Amplitude = 0.8f, .Phase = 0.73f},
             {.Frequency = 1.93f, .Amplitude = 0.2f, .Phase = 0.05f}},
            {{.Frequency = 0.37f, .Amplitude = 0.8f, .Phase = 0.51f},
             {.Frequency = 1.61f, .Amplitude = 0.2f, .Phase = 0.92f}},
            {{.Frequency = 0.29f, .Amplitude = 0.3f, .Phase = 0.18f}},
        }},
    };
}

Vector3 NoiseProfile::Evaluate(const std::array<Channel, 3>& channels, double time) {
    float axis[3] = {0, 0, 0};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        for (const NoiseWave& wave : channels[i]) {
            // The cycle count is wrapped before it is scaled, so a long shake keeps its precision.
            const double cycles = static_cast<double>(wave.Frequency) * time + wave.Phase;
            const double turn = cycles - std::floor(cycles);
            axis[i] += wave.Amplitude * static_cast<float>(std::sin(turn * 2.0 * std::numbers::pi));
        }
    }
    return {axis[0], axis[1], axis[2]};
}

}  // namespace engine
