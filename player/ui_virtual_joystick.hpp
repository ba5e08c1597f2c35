#pragma once
// An on-screen stick. As a joystick it outputs the held direction from where
// the press began, at most length 1, while its head follows the finger within
// a circle of the body. In touch-drag mode it outputs, once a frame while
// held, how far the finger moved since the last frame, scaled by its
// sensitivity: the look control of phones. Releasing it, or hiding it
// mid-drag, outputs (0, 0).

#include "engine/event/event.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Ondravex::PlayerController::UI {

class UIVirtualJoystick : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
public:
    bool AsJoystick = true;
    // Touch-drag mode: factor on the per-frame delta (set from the settings menu).
    float sensitivity = 1;
    // Joystick mode: factor on the offset before it is cut to length 1.
    float joystickMultiplier = 1;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    engine::Ref<engine::RectTransform> JoystickBody;
    engine::Ref<engine::RectTransform> JoystickHead;
    // The head's reach, as a share of the body's smaller side.
    float JoystickHandleRange = 0.7f;
    engine::Event<engine::Vector2> joystickOutputEvent;
    engine::Vector2 lastMousePos;
    engine::Vector2 MousePos;
    engine::Ref<engine::RectTransform> Area;
    bool dragging = false;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static float InvertValue(float value) { return -value; }
    static engine::Vector2 ClampValuesToMagnitude(engine::Vector2 position);

private:
    // The pointer in the widget's own rect; where it was last when the plane is edge on.
    engine::Vector2 LocalPoint(engine::Vector2 screenPoint) const;
    engine::Vector2 Inverted(engine::Vector2 value) const;
    void Release();
    void OutputPointerEventValue(engine::Vector2 pointerPosition);
};

class OXUIVirtualJoystick : public UIVirtualJoystick {};

}  // namespace Ondravex::PlayerController::UI
