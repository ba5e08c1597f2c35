#pragma once
// Animation events as their handlers see them, and the interface a component
// implements to handle them. When a state's normalized time passes one of
// its events, the animator hands the event to every component on its own
// object that is an AnimationEventReceiver; each answers whether it handles
// that function name. An event no component handles is warned about once per
// animator and function name.

#include <string>
#include <string_view>

namespace engine {

// An authored handler call. In a controller state `time` is normalized
// (0..1: it fires when the state's normalized time passes it); in a clip it
// is in seconds from the clip's start.
struct AnimationEventDefinition {
    float time = 0;
    std::string functionName{};
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter{};
};

// Valid for the call only: the texts point into the animator's controller.
struct AnimationEvent {
    std::string_view functionName;
    float floatParameter = 0;
    int intParameter = 0;
    std::string_view stringParameter;
    // Where the event sits in its state, as a normalized time (0..1).
    float time = 0;
    // The state's share of its layer: 1, or less while it cross-fades.
    float weight = 1;
    int layerIndex = 0;
    int stateNameHash = 0;
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // True when this component handles the event's function name.
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
