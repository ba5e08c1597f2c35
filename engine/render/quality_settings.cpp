#include "engine/render/quality_settings.hpp"

#include "engine/app/startup_hooks.hpp"

namespace engine {

// Defined here, not inline, so that every user links this file and its reset.
float QualitySettings::lodBias = kDefaultLodBias;

namespace {
const StaticReset kReset([] { QualitySettings::Reset(); });
}  // namespace

void QualitySettings::Reset() {
    lodBias = kDefaultLodBias;
}

}  // namespace engine
