#pragma once
// An on/off widget: a left click (or Press()) flips it when it can be used;
// onValueChanged reports each change made with notification.

#include "engine/event/event.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies only when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool isOn_ = true;
};

}  // namespace engine
