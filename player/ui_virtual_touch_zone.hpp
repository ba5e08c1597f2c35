#pragma once
// An on-screen area that outputs the offset of the finger from where it went
// down, at most length 1 (times magnitudeMultiplier), with an optional handle
// shown where the press began. Releasing it outputs (0, 0); so does hiding it
// while a finger is down, since the release would never reach it.

#include "engine/event/event.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Ondravex::PlayerController::UI {

class UIVirtualTouchZone : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
public:
    UIVirtualTouchZone() = default;
    // A copy starts released.
    UIVirtualTouchZone(const UIVirtualTouchZone& other);

    engine::Ref<engine::RectTransform> containerRect;
    engine::Ref<engine::RectTransform> handleRect;
    // Kept for authored content; the output is always cut to length 1.
    bool clampToMagnitude = false;
    float magnitudeMultiplier = 1;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    engine::Vector2 pointerDownPosition;
    engine::Vector2 currentPointerPosition;
    engine::Event<engine::Vector2> touchZoneOutputEvent;

    void Start() override;
    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static float InvertValue(float value) { return -value; }
    static engine::Vector2 ClampValuesToMagnitude(engine::Vector2 position);

private:
    engine::Vector2 LocalPoint(engine::Vector2 screenPoint, engine::Vector2 fallback) const;
    void Release();
    void OutputPointerEventValue(engine::Vector2 pointerPosition);
    void UpdateHandleRectPosition(engine::Vector2 newPosition);
    void SetObjectActiveState(bool newState);

    bool pressed_ = false;
};

class OXUIVirtualTouchZone : public UIVirtualTouchZone {};

}  // namespace Ondravex::PlayerController::UI
