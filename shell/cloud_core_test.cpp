/*
 * Keeps a core circling its parent at the one speed Start draws.
 */
#include "shell/cloud_core_test.hpp"

#include "engine/math/random.hpp"
#include "engine/time/time.hpp"

void CloudCoreTest::Awake() {
    myTransform = &transform();
}

void CloudCoreTest::Start() {
    rotSpeed = engine::Random::Range(rotSpeedMinMax.x, rotSpeedMinMax.y);
}

void CloudCoreTest::Update() {
    engine::Transform* self = myTransform.Get();
    if (self == nullptr) return;
    const engine::Transform* parent = self->parent();
    if (parent == nullptr) return;
    // Scaled by the frame's time: at 15 degrees per second, a 0.1 s frame turns it 1.5 degrees.
    self->RotateAround(parent->position(), engine::Vector3::up,
                       rotSpeed * engine::Time::deltaTime());
}
