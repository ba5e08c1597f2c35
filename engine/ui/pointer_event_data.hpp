#pragma once
// What the pointer hit and what it is doing: a raycast result, and the one
// pointer record the event system hands to every handler. The record is the
// same object for the life of the program, so its position can be read live
// while a press is held.

#include <cstdint>

#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    int sortingOrder = 0;
    // Drawing order within the canvas: a higher depth is drawn later, on top.
    int depth = 0;
    Vector2 screenPosition;
    // Where the pointer met the graphic's plane.
    Vector3 worldPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    Vector2 position;
    // Movement since the previous pointer event.
    Vector2 delta;
    Vector2 pressPosition;
    PointerButton button = PointerButton::Left;
    // Presses on the same object in quick succession: 1, 2, ...
    int clickCount = 0;
    float clickTime = 0.0f;

    // The object whose handlers got the enter event.
    Ref<GameObject> pointerEnter;
    // The object that took the press (its down or click handler); null once released.
    Ref<GameObject> pointerPress;
    // The object actually hit when the press began.
    Ref<GameObject> rawPointerPress;
    // The object that takes drag events for this press.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine
