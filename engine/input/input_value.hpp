#pragma once
// The value an input action carries, as its callbacks and the player's input
// messages hand it on. A value is read as the action's own kind: a float for
// button and axis actions, a Vector2 for vector actions. Read the other way,
// a vector gives its length as a float, and a float gives (value, 0).

#include <type_traits>

#include "engine/math/vector2.hpp"

namespace engine {

// How far a control must be actuated to count as pressed.
inline constexpr float kInputPressPoint = 0.5f;

template <class T>
T ReadInputValueAs(Vector2 value, bool isVector) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2>,
                  "an input value reads as float or Vector2");
    if constexpr (std::is_same_v<T, float>) {
        return isVector ? value.Magnitude() : value.x;
    } else {
        return isVector ? value : Vector2(value.x, 0.0f);
    }
}

inline bool IsInputValuePressed(Vector2 value, bool isVector) {
    const float magnitude = isVector ? value.Magnitude() : (value.x < 0 ? -value.x : value.x);
    return magnitude >= kInputPressPoint;
}

class InputValue {
public:
    InputValue() = default;
    InputValue(Vector2 value, bool isVector) : value_(value), isVector_(isVector) {}

    template <class T>
    T Get() const {
        return ReadInputValueAs<T>(value_, isVector_);
    }
    bool isPressed() const { return IsInputValuePressed(value_, isVector_); }

private:
    Vector2 value_;
    bool isVector_ = false;
};

}  // namespace engine
