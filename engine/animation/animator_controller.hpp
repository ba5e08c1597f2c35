#pragma once
// The authored side of an animator: parameters the game sets and reads, and
// layers of named states with lengths, speeds and events at normalized
// times. Content loaders make one with AnimatorControllerBuilder; once built
// it does not change, so the animators playing it may keep indices into it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset.hpp"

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

// A handler call fired when the state's normalized time passes `time` (0..1).
struct AnimationEventDefinition {
    float time = 0;
    std::string functionName{};
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter{};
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
    // In order of time.
    std::vector<AnimationEventDefinition> events{};
};

struct AnimatorControllerLayer {
    std::string name{};
    float defaultWeight = 1;
    // Index into states; -1 for a layer without states.
    int defaultState = -1;
    std::vector<AnimatorControllerState> states{};
};

class AnimatorController : public Asset {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string controllerName) : Asset(std::move(controllerName)) {}

    std::span<const AnimatorControllerLayer> layers() const { return layers_; }
    std::span<const AnimatorControllerParameter> parameters() const { return parameters_; }

    // Each answers -1 when there is no such thing.
    int FindLayer(std::string_view layerName) const;
    // By the hash of the state's name or of its full path.
    int FindState(int layer, int stateHash) const;
    int FindParameter(int nameHash) const;

private:
    friend class AnimatorControllerBuilder;

    std::vector<AnimatorControllerLayer> layers_;
    std::vector<AnimatorControllerParameter> parameters_;
};

// Builds a controller in reading order:
//
//   AnimatorControllerBuilder("Monster")
//       .Bool("Running").Trigger("Attack")
//       .Layer("Base Layer")
//       .State("Idle", 2.0f, true)
//       .State("Bite", 0.8f).Event(0.4f, "HardShake")
//       .Layer("Face", 0.0f)
//       .State("Blink", 0.2f)
//       .Build();
//
// Mistakes (duplicate names, a length of 0 or less, an event time outside
// 0..1, an event before any state, an unknown default state) are logged as
// errors naming the controller, and the rest is kept.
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
    AnimatorControllerBuilder& Event(float normalizedTime, std::string functionName);
    AnimatorControllerBuilder& Event(AnimationEventDefinition event);
    // The current layer's default state; without one it is the layer's first.
    AnimatorControllerBuilder& DefaultState(std::string name);

    // The controller; the builder is empty afterwards.
    std::unique_ptr<AnimatorController> Build();

private:
    void AddParameter(AnimatorControllerParameter parameter);
    void Error(std::string_view message) const;

    std::unique_ptr<AnimatorController> controller_;
    std::vector<std::string> defaultStateNames_;
    // False after a refused state, so its events are dropped with it.
    bool stateOpen_ = false;
};

}  // namespace engine
