// "NavTest": a floor with a wall across its middle, the ground the
// navigation mesh is tried on. Walking from one side of the wall to the
// other goes round one of its ends.

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

void AddBox(const char* name, engine::Vector3 center, engine::Vector3 size) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetPosition(center);
    object.AddComponent<engine::BoxCollider>().SetSize(size);
}

void BuildNavTest(engine::Scene&) {
    // 40 m square, its top at height 0.
    AddBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    // 20 m long along X, 1 m thick, 3 m high: too high to step on.
    AddBox("Wall", {0, 1.5f, 0}, {20, 3, 1});
}

const engine::SceneRegistration kNavTest("NavTest", &BuildNavTest);

}  // namespace
