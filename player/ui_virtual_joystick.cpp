/*
 * Pointer positions are turned into local points, and the output is the difference between two of
 * them. In joystick mode lastMousePos stays at the press point and OnDrag sends the offset
 * directly; in drag mode OnDrag only records MousePos, and LateUpdate sends the step and moves
 * lastMousePos up to it. Both modes end through Release.
 */
#include "player/ui_virtual_joystick.hpp"

#include "engine/math/mathf.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/rect_transform_utility.hpp"

namespace Ondravex::PlayerController::UI {

using engine::Vector2;
using engine::Vector3;

void UIVirtualJoystick::Start() {
    Area = dynamic_cast<engine::RectTransform*>(&transform());
}

Vector2 UIVirtualJoystick::ClampValuesToMagnitude(Vector2 position) {
    return Vector2::ClampMagnitude(position, 1);
}

Vector2 UIVirtualJoystick::LocalPoint(Vector2 screenPoint) const {
    const engine::RectTransform* area = Area.Get();
    // Covers a call made before Start has filled Area.
    if (area == nullptr) area = dynamic_cast<const engine::RectTransform*>(&transform());
    if (area == nullptr) return MousePos;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screenPoint)
        .value_or(MousePos);
}

Vector2 UIVirtualJoystick::Inverted(Vector2 value) const {
    if (invertXOutputValue) value.x = InvertValue(value.x);
    if (invertYOutputValue) value.y = InvertValue(value.y);
    return value;
}

void UIVirtualJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    dragging = true;
    if (engine::RectTransform* body = JoystickBody.Get()) {
        body->gameObject().SetActive(true);
        body->SetPosition(Vector3(eventData.position.x, eventData.position.y, 0));
    }
    // Both points start equal, so the first frame of a drag outputs no jump from the previous
    // touch.
    lastMousePos = LocalPoint(eventData.position);
    MousePos = lastMousePos;
}

void UIVirtualJoystick::OnDrag(engine::PointerEventData& eventData) {
    const Vector2 local = LocalPoint(eventData.position);
    engine::RectTransform* head = JoystickHead.Get();
    if (const engine::RectTransform* body = JoystickBody.Get();
        head != nullptr && body != nullptr) {
        const Vector3 centre = body->position();
        const engine::Rect size = body->rect();
        // A body of 200 by 150 with a range of 0.7 lets the head move 105 from the centre.
        const float radius = engine::Mathf::Min(size.width, size.height) * JoystickHandleRange;
        const Vector2 offset =
            Vector2::ClampMagnitude(eventData.position - Vector2(centre.x, centre.y), radius);
        head->SetPosition(Vector3(centre.x + offset.x, centre.y + offset.y, centre.z));
    }
    if (AsJoystick) {
        // With a multiplier of 0.02, an offset of 30 gives 0.6, while 80 gives 1.6 and is cut to
        // 1.
        OutputPointerEventValue(
            Inverted(ClampValuesToMagnitude((local - lastMousePos) * joystickMultiplier)));
    } else {
        MousePos = local;
    }
}

void UIVirtualJoystick::LateUpdate() {
    if (AsJoystick || !dragging) return;
    // Several drag events in one frame add up to a single step, and a finger held still outputs
    // zero.
    OutputPointerEventValue(Inverted(MousePos - lastMousePos) * sensitivity);
    lastMousePos = MousePos;
}

void UIVirtualJoystick::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    Release();
}

// There is no check for a press, so hiding an idle stick also sends zero.
void UIVirtualJoystick::OnDisable() {
    Release();
}

void UIVirtualJoystick::Release() {
    dragging = false;
    if (engine::RectTransform* body = JoystickBody.Get()) body->gameObject().SetActive(false);
    OutputPointerEventValue(Vector2::zero);
}

void UIVirtualJoystick::OutputPointerEventValue(Vector2 pointerPosition) {
    joystickOutputEvent.Invoke(pointerPosition);
}

}  // namespace Ondravex::PlayerController::UI
