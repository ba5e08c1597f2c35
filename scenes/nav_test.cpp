// "NavTest": a floor with a wall across its middle, the ground the
// navigation mesh is tried on. Walking from one side of the wall to the
// other goes round one of its ends. A camera overlooks it from the south.

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/scene/scene_manager.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"

namespace {

namespace Solid = Gorlanveil::SolidPrefabs;

void BuildNavTest(engine::Scene&) {
    // 40 m square, its top at height 0.
    Solid::Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, Solid::kGround);
    // 20 m long along X, 1 m thick, 3 m high: too high to step on.
    Solid::Box("Wall", {0, 1.5f, 0}, {20, 3, 1}, Solid::kWall);
    // After the ground and the wall, which stay the scene's first two objects.
    Solid::AddDaylight();
    Solid::AddOverviewCamera({0, 22, -30}, engine::Vector3::zero);
}

const engine::SceneRegistration kNavTest("NavTest", &BuildNavTest);

}  // namespace
