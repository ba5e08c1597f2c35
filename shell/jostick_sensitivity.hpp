#pragma once
// Keeps an on-screen joystick's feel the same at every screen size: its
// sensitivity is the authored value over the canvas's scale factor.

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {
class Canvas;
}

class JostickSensitivity : public engine::Behaviour {
public:
    float Sensitivity = 1.0f;
    // The joystick's canvas.
    engine::Ref<engine::Canvas> canvas;

    void Awake() override;
};
