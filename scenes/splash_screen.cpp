// The splash screen's objects. Its start-up sequence joins this scene as the
// game shell is built.

#include "engine/scene/scene_manager.hpp"

namespace {

void BuildSplashScreen(engine::Scene&) {}

const engine::SceneRegistration kSplashScreen("SplashScreen", &BuildSplashScreen);

}  // namespace
