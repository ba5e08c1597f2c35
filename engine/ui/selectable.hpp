#pragma once
// Base of the widgets the player works: whether it can be used at all (its
// own flag and every canvas group above it), and whether the pointer is over
// it or pressing it, for the front end to tint it by.

#include "engine/object/behaviour.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace engine {

class RectTransform;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    Selectable() = default;
    // The pointer state is the original's business; a copy starts untouched.
    Selectable(const Selectable& other);
    ~Selectable() override = default;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag and the canvas groups above it both allow use.
    bool IsInteractable() const;

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    RectTransform* rectTransform() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnDisable() override;

protected:
    // Active, enabled and usable: what every press of a widget asks first.
    bool CanBeUsed() const { return isActiveAndEnabled() && IsInteractable(); }

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine
