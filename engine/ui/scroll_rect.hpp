#pragma once
// A view onto content larger than itself. The normalized position says which
// part shows: 0 puts the content's left (bottom) edge at the view's left
// (bottom) edge, 1 its right (top) edge at the view's right (top) edge.
// Content that fits reads 0 or 1 by which side of the view it starts past.

#include "engine/math/vector2.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour {
public:
    Ref<RectTransform> content;
    // The visible area; the scroll rect's own rect when unset.
    Ref<RectTransform> viewport;
    // Which way the player may scroll it.
    bool horizontal = true;
    bool vertical = true;

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(position, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(position, 1); }

private:
    const RectTransform* View() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float position, int axis);
};

}  // namespace engine
