#pragma once
// A developer's cloud puff: turns like a core, and each frame takes the
// largest scale any core gives it, falling off with the vertical and the
// horizontal distance to that core; far from every core it shrinks to nothing.

#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"
#include "shell/cloud_core_test.hpp"

class CloudBehaviorTest : public engine::Behaviour {
public:
    engine::Vector2 rotSpeedMinMax{10, 20};
    float rotSpeed = 0;
    // Every core of the scene when it started; those destroyed since count for nothing.
    std::vector<engine::Ref<CloudCoreTest>> cloudCentres;
    engine::Ref<engine::Transform> myTransform;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The scale the cores give a puff at the position.
    float ScaleAt(engine::Vector3 position) const;
};
