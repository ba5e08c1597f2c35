// The "FishingVillage" scene, which the splash may open first. Empty until its world is
// built: it only has to exist, so the start-up can load it.

#include "engine/scene/scene_manager.hpp"

namespace {

const engine::SceneRegistration kFishingVillage("FishingVillage", [](engine::Scene&) {});

}  // namespace
