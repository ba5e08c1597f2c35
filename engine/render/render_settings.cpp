/*
 * Puts the ambient light back to its default and clears the sky material on a reset, and resolves
 * the sky colour.
 */
#include "engine/render/render_settings.hpp"

#include "engine/app/startup_hooks.hpp"

namespace engine {

namespace {
const StaticReset kReset([] { RenderSettings::Reset(); });
}  // namespace

Color RenderSettings::skyColor() {
    const Material* sky = skybox.Get();
    return sky != nullptr ? sky->color : kDefaultSkyColor;
}

void RenderSettings::Reset() {
    ambientLight = kDefaultAmbientLight;
    skybox = {};
}

}  // namespace engine
