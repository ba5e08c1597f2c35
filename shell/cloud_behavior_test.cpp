/*
 * Carries a puff round its parent and resizes it every frame. Start draws one speed and collects
 * the cores; Update turns the puff first and then asks ScaleAt about the new position.
 */
#include "shell/cloud_behavior_test.hpp"

#include <algorithm>

#include "engine/math/random.hpp"
#include "engine/object/find.hpp"
#include "engine/time/time.hpp"

void CloudBehaviorTest::Awake() {
    myTransform = &transform();
}

void CloudBehaviorTest::Start() {
    rotSpeed = engine::Random::Range(rotSpeedMinMax.x, rotSpeedMinMax.y);
    cloudCentres.clear();
    for (CloudCoreTest* core : engine::FindObjectsOfType<CloudCoreTest>())
        cloudCentres.emplace_back(core);
}

void CloudBehaviorTest::Update() {
    engine::Transform* self = myTransform.Get();
    if (self == nullptr) return;
    // Without a parent only the turn is skipped; the scale is still updated.
    if (const engine::Transform* parent = self->parent())
        self->RotateAround(parent->position(), engine::Vector3::up,
                           rotSpeed * engine::Time::deltaTime());
    const float scale = ScaleAt(self->position());
    self->SetLocalScale({scale, scale, scale});
}

float CloudBehaviorTest::ScaleAt(engine::Vector3 position) const {
    float scale = 0;
    for (const engine::Ref<CloudCoreTest>& centre : cloudCentres) {
        const CloudCoreTest* core = centre.Get();
        if (core == nullptr) continue;
        const engine::Vector3 d = position - core->transform().position();
        // Both shares are capped at 1. Uncapped, a puff beyond both falloffs would multiply two
        // negative factors into a positive scale and grow with distance.
        const float vertical =
            std::min(d.y * d.y / (core->falloffVertical * core->falloffVertical), 1.0f);
        const float horizontal = std::min(
            (d.x * d.x + d.z * d.z) / (core->falloffDstHorizontal * core->falloffDstHorizontal),
            1.0f);
        // With falloffs 3 and 1.5 and maxScale 1, a puff 1.5 aside and 0.75 above loses 0.25 each
        // way: 0.75 * 0.75 = 0.5625.
        scale = std::max(scale, core->maxScale * (1 - vertical) * (1 - horizontal));
    }
    return scale;
}
