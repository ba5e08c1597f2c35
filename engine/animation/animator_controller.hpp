#pragma once
// The authored side of an animator: parameters the game sets and reads, and
// layers of named states with lengths, speeds, events at normalized times,
// the clips they play and the transitions that lead out of them on parameter
// conditions and exit times. Content loaders make one with
// AnimatorControllerBuilder; once built it does not change, so the animators
// playing it may keep indices into it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_event.hpp"
#include "engine/assets/asset.hpp"
#include "engine/object/ref.hpp"

namespace engine {

// The stable hash names are looked up by (32-bit FNV-1a); Animator::StringToHash answers it.
constexpr int AnimatorStringToHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

std::string_view ToString(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name{};
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    // For Bool and Trigger.
    bool defaultBool = false;
};

// If and IfNot test a bool or a trigger; Greater and Less a float or an int
// against the threshold; Equals and NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

std::string_view ToString(AnimatorConditionMode mode);

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter{};
    float threshold = 0;
    // Into the controller's parameters.
    int parameterIndex = -1;
};

struct AnimatorStateTransition {
    std::string destinationName{};
    // Into the layer's states.
    int destination = -1;
    // All must hold.
    std::vector<AnimatorCondition> conditions{};
    // Taken only once the source state's normalized time reaches exitTime.
    bool hasExitTime = false;
    float exitTime = 1;
    // Of the cross-fade: seconds, or a fraction of the source state's length.
    float duration = 0;
    bool hasFixedDuration = true;
    // Where the destination starts, as its normalized time.
    float offset = 0;
};

// The objects the clips of a controller move, by path from the animator's
// object and kind; each clip curve of a state names one channel of one.
struct AnimatedTarget {
    std::string path{};
    AnimatedTargetKind kind = AnimatedTargetKind::Position;
};
struct AnimatedChannel {
    int target = 0;
    int channel = 0;
};

struct AnimatorControllerState {
    std::string name{};
    // Of the name alone, and of "<layer name>.<state name>".
    int nameHash = 0;
    int fullPathHash = 0;
    // Seconds at speed 1.
    float length = 1;
    bool loop = false;
    float speed = 1;
    // In order of time; a clip's events are among them.
    std::vector<AnimationEventDefinition> events{};
    // None for a state that moves nothing; then curveChannels is empty, else
    // it runs beside the clip's curves.
    Ref<AnimationClip> clip{};
    std::vector<AnimatedChannel> curveChannels{};
    // In the order authored.
    std::vector<AnimatorStateTransition> transitions{};
};

struct AnimatorControllerLayer {
    std::string name{};
    float defaultWeight = 1;
    // Index into states; -1 for a layer without states.
    int defaultState = -1;
    std::vector<AnimatorControllerState> states{};
    // Transitions that may leave whichever state plays, in the order authored.
    std::vector<AnimatorStateTransition> anyStateTransitions{};
};

class AnimatorController : public Asset {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string controllerName) : Asset(std::move(controllerName)) {}

    std::span<const AnimatorControllerLayer> layers() const { return layers_; }
    std::span<const AnimatorControllerParameter> parameters() const { return parameters_; }
    std::span<const AnimatedTarget> animatedTargets() const { return animatedTargets_; }

    // Each answers -1 when there is no such thing.
    int FindLayer(std::string_view layerName) const;
    // By the hash of the state's name or of its full path.
    int FindState(int layer, int stateHash) const;
    int FindParameter(int nameHash) const;

private:
    friend class AnimatorControllerBuilder;

    std::vector<AnimatorControllerLayer> layers_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatedTarget> animatedTargets_;
};

// Builds a controller in reading order:
//
//   AnimatorControllerBuilder("Monster")
//       .Bool("Running").Trigger("Attack")
//       .Layer("Base Layer")
//       .State("Idle", idleClip)
//           .Transition("Bite").When("Attack", AnimatorConditionMode::If).Duration(0.1f)
//       .State("Bite", 0.8f).Event(0.4f, "HardShake")
//           .Transition("Idle").ExitTime(1)
//       .AnyState()
//           .Transition("Idle").When("Running", AnimatorConditionMode::IfNot)
//       .Layer("Face", 0.0f)
//       .State("Blink", 0.2f)
//       .Build();
//
// Mistakes (duplicate names, a length of 0 or less, an event time outside
// 0..1, an event before any state, an unknown default state, a transition to
// a state the layer lacks, a condition on a parameter that is missing or of
// a type the test does not fit) are logged as errors naming the controller,
// and the rest is kept; a transition with a mistake is dropped whole, since
// without its condition it would be taken when it should not.
class AnimatorControllerBuilder {
public:
    explicit AnimatorControllerBuilder(std::string controllerName);

    AnimatorControllerBuilder& Float(std::string name, float defaultValue = 0);
    AnimatorControllerBuilder& Int(std::string name, int defaultValue = 0);
    AnimatorControllerBuilder& Bool(std::string name, bool defaultValue = false);
    AnimatorControllerBuilder& Trigger(std::string name);

    // The states that follow belong to this layer.
    AnimatorControllerBuilder& Layer(std::string name, float defaultWeight = 1);
    // Adds a state to the current layer ("Base Layer" is started when there
    // is none yet); the events that follow belong to it.
    AnimatorControllerBuilder& State(std::string name, float lengthSeconds = 1, bool loop = false,
                                     float speed = 1);
    // A state that plays the clip, taking its length, loop flag and events.
    AnimatorControllerBuilder& State(std::string name, AnimationClip* clip, float speed = 1);
    AnimatorControllerBuilder& Event(float normalizedTime, std::string functionName);
    AnimatorControllerBuilder& Event(AnimationEventDefinition event);
    // The current layer's default state; without one it is the layer's first.
    AnimatorControllerBuilder& DefaultState(std::string name);

    // The transitions that follow leave any state of the current layer,
    // until the next state or layer.
    AnimatorControllerBuilder& AnyState();
    // A transition out of the current state (or any state) to a state of the
    // same layer, which may be declared later. The calls below shape it.
    AnimatorControllerBuilder& Transition(std::string destination);
    AnimatorControllerBuilder& When(std::string parameter, AnimatorConditionMode mode,
                                    float threshold = 0);
    AnimatorControllerBuilder& ExitTime(float normalizedTime);
    // Without a call a transition jumps.
    AnimatorControllerBuilder& Duration(float duration, bool fixedDuration = true);
    AnimatorControllerBuilder& Offset(float normalizedTime);

    // The controller; the builder is empty afterwards.
    std::unique_ptr<AnimatorController> Build();

private:
    enum class Source { None, State, AnyState };

    void AddParameter(AnimatorControllerParameter parameter);
    AnimatorControllerState* AddState(std::string name, float lengthSeconds, bool loop,
                                      float speed);
    // The transition being shaped, or null after logging that there is none.
    AnimatorStateTransition* OpenTransition(std::string_view what);
    void ResolveTransitions(int layer, std::vector<AnimatorStateTransition>& transitions,
                            std::string_view from);
    bool ResolveCondition(AnimatorCondition& condition, std::string_view transition);
    void BindCurves();
    void Error(std::string_view message) const;

    std::unique_ptr<AnimatorController> controller_;
    std::vector<std::string> defaultStateNames_;
    // None after a refused state, so its events and transitions are dropped with it.
    Source source_ = Source::None;
    bool transitionOpen_ = false;
};

}  // namespace engine
