// The scenes the program knows, in build order: index 0 opens the game.

#include "engine/scene/scene_manager.hpp"

namespace {

const engine::BuildListRegistration kBuildList({"SplashScreen", "City", "Main", "FishingVillage",
                                                "Developer", "DecorationTest", "StorageSample"});

}  // namespace
