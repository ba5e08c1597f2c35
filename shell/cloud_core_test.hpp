#pragma once
// A developer's cloud core: turns about its parent's position, about the
// world's up axis, at a speed drawn once when its scene starts. Cloud puffs
// (CloudBehaviorTest) swell near the cores.

#include "engine/math/vector2.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"

class CloudCoreTest : public engine::Behaviour {
public:
    float falloffDstHorizontal = 3;
    float falloffVertical = 1.5f;
    float maxScale = 1;
    engine::Vector2 rotSpeedMinMax{10, 20};
    // Degrees per second.
    float rotSpeed = 0;
    engine::Ref<engine::Transform> myTransform;

    void Awake() override;
    void Start() override;
    // Without a parent there is nothing to turn about, and it stays put.
    void Update() override;
};
