#pragma once
// Shared by layout groups and content size fitters. A controller marks its
// layout for a rebuild when it is enabled or disabled and when one of its
// settings changes; its rect marks it when the rect or the children change.
// Nothing of it runs in a frame where nothing changed.

#include "engine/object/behaviour.hpp"

namespace engine {

class RectTransform;

class LayoutController : public Behaviour {
public:
    // Null when the object has a plain Transform; the controller then does nothing.
    RectTransform* rectTransform() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A setting the layout reads changed.
    void SetDirty();
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
};

}  // namespace engine
