#pragma once
// Keeps the mobile-controls choice the same in every scene of the process:
// the first scene with a control menu puts its choice on the session board
// under "MobileInputSetting", and every later control menu takes it from
// there. It sits on the control menu's object and runs before everything
// else of its scene, so before the menu's own creation step.

#include "engine/object/behaviour.hpp"

class UniformMobileInput : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -999999999;
    static constexpr const char* kMobileInputSetting = "MobileInputSetting";

    void Awake() override;
};
