#pragma once
// A clip: curves that move properties of an animator's object and its
// descendants over the clip's seconds, and events at times of the clip. A
// controller state that plays a clip takes the clip's length, loop flag and
// events (see AnimatorControllerBuilder::State). Once made a clip does not
// change, so the controllers built from it may keep what they worked out.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_event.hpp"
#include "engine/assets/asset.hpp"
#include "engine/math/animation_curve.hpp"

namespace engine {

// What a curve moves. Rotation is animated as local Euler angles in degrees;
// an object's active state is on from a curve value of 0.5 up.
enum class AnimatedProperty : uint8_t {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    CanvasGroupAlpha,
    GraphicColorR,
    GraphicColorG,
    GraphicColorB,
    GraphicColorA,
    GameObjectActive,
};

// The thing a property belongs to, and which of its up to four channels it is.
enum class AnimatedTargetKind : uint8_t { Position, Rotation, Scale, Alpha, Color, Active };
std::string_view ToString(AnimatedProperty property);
AnimatedTargetKind TargetKindOf(AnimatedProperty property);
int ChannelOf(AnimatedProperty property);

struct AnimationClipCurve {
    // From the animator's object by child names, "Panel/Icon"; "" is the object itself.
    std::string path{};
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    // Over the clip's seconds.
    AnimationCurve curve{};
};

struct AnimationClipDefinition {
    // Seconds.
    float length = 1;
    bool loop = false;
    std::vector<AnimationClipCurve> curves{};
    // Here an event's time is in seconds from the clip's start, 0..length.
    std::vector<AnimationEventDefinition> events{};
};

class AnimationClip : public Asset {
public:
    // Mistakes (a length of 0 or less, a curve without keys, a second curve
    // for the same path and property, an event outside the clip) are logged
    // as errors naming the clip, and the rest is kept.
    AnimationClip(std::string clipName, AnimationClipDefinition definition);

    float length() const { return length_; }
    bool loop() const { return loop_; }
    std::span<const AnimationClipCurve> curves() const { return curves_; }
    // In order of time.
    std::span<const AnimationEventDefinition> events() const { return events_; }

private:
    float length_ = 1;
    bool loop_ = false;
    std::vector<AnimationClipCurve> curves_;
    std::vector<AnimationEventDefinition> events_;
};

}  // namespace engine
