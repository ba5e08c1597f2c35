#pragma once
// Plays an animator controller as a state model: per layer, a current state
// and its normalized time, and at most one cross-fade to a next state; a
// store of the controller's parameters; the controller's transitions; the
// clips of the states being played, which move properties of the objects
// under the animator (see animator_bindings.hpp); and the animation events,
// delivered to the AnimationEventReceiver components on the same object
// (see animation_event.hpp). There are no skeletons. The game moves states
// with Play and the cross-fades as well as through parameters.
//
// Time runs with scaled frame time (unscaled with UnscaledTime) times `speed`
// and the state's speed, after the game's own updates. Normalized time grows
// past 1 in every state: a looping state's fraction is its place in the
// cycle, and a state that does not loop holds its last frame from 1 on.
// Events fire when normalized time passes them, once per cycle of a looping
// state, for the state being faded from as well as the one faded to; time
// moves only forwards (a speed of 0 or less holds every state, though
// transitions are still tested and the pose still written).
//
// One update, layer by layer in order:
//  1. The playing states advance and fire their events; a cross-fade that
//     has run its duration ends in the state it faded to. A handler that
//     jumps the layer ends the layer's step there; one that rebinds or
//     destroys the animator ends the update.
//  2. Unless the layer is still cross-fading, its transitions are tested:
//     those from any state first (skipping any that leads to the state
//     already playing), then those of the current state, each list in the
//     order authored. The first whose conditions all hold, and whose exit
//     time the current state has reached, is taken, and it alone: its
//     triggers are reset, and it cross-fades (or jumps, without a duration)
//     to its destination at its offset. A later layer sees the triggers an
//     earlier one consumed as reset.
//  3. Once every layer has moved, the clips of the playing states are
//     sampled and their values written.
// An exit time is reached once normalized time gets to it; in a looping
// state an exit time below 1 is reached again in every cycle, and only in
// the update that passes it.
//
// The animator registers nothing outside itself: what its clips move is held
// by Ref, so an event handler, or a callback that switching an object on or
// off sets off, may destroy the animator, its object or anything it moves.
//
// Disabling the animator (or deactivating its object) puts it back to its
// controller's defaults, as Rebind does, so it starts afresh when enabled
// again; the objects its clips move are looked up again then. A copy
// (Instantiate) plays the same controller with the same speed and update
// mode, from the defaults, moving the copy's own objects.

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/animation_event.hpp"
#include "engine/animation/animator_bindings.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/avatar.hpp"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0;
    // Seconds one pass takes at the state's own speed.
    float length = 0;
    float speed = 1;
    bool loop = false;

    // By the state's name or its full path "<layer name>.<state name>".
    bool IsName(std::string_view name) const;
};

class Animator : public Behaviour {
public:
    // After the game's updates, as an animation step before late update.
    static constexpr int kExecutionOrder = 1'000'000'000;
    // A time left unset: see Play and the cross-fades.
    static constexpr float kUnsetTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(AnimatorController* controller);
    Animator(const Animator& other);

    static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // --- controller ---
    AnimatorController* runtimeAnimatorController() const { return controller_.Get(); }
    // Rebinds when the controller is a different one.
    void SetRuntimeAnimatorController(AnimatorController* controller);
    // Every layer back to its default state at time 0 and its default
    // weight, every parameter to its default, no cross-fades; the objects
    // the clips move are looked up afresh at the next update.
    void Rebind();

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // The skeleton the controller plays onto; kept by a copy.
    Ref<Avatar> avatar;

    // --- parameters, by name or by StringToHash(name) ---
    // An unknown name, a parameter of another type, or a call without a
    // controller logs a warning once per animator and changes nothing; a get
    // then answers 0 or false.
    std::span<const AnimatorControllerParameter> parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    void SetFloat(std::string_view name, float value) {
        SetFloatAt(StringToHash(name), name, value);
    }
    void SetFloat(int id, float value) { SetFloatAt(id, {}, value); }
    float GetFloat(std::string_view name) const { return GetFloatAt(StringToHash(name), name); }
    float GetFloat(int id) const { return GetFloatAt(id, {}); }
    void SetInteger(std::string_view name, int value) {
        SetIntegerAt(StringToHash(name), name, value);
    }
    void SetInteger(int id, int value) { SetIntegerAt(id, {}, value); }
    int GetInteger(std::string_view name) const { return GetIntegerAt(StringToHash(name), name); }
    int GetInteger(int id) const { return GetIntegerAt(id, {}); }
    // Bools, and triggers as bools.
    void SetBool(std::string_view name, bool value) { SetBoolAt(StringToHash(name), name, value); }
    void SetBool(int id, bool value) { SetBoolAt(id, {}, value); }
    bool GetBool(std::string_view name) const { return GetBoolAt(StringToHash(name), name); }
    bool GetBool(int id) const { return GetBoolAt(id, {}); }
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view name) { SetTriggerAt(StringToHash(name), name, true); }
    void SetTrigger(int id) { SetTriggerAt(id, {}, true); }
    void ResetTrigger(std::string_view name) { SetTriggerAt(StringToHash(name), name, false); }
    void ResetTrigger(int id) { SetTriggerAt(id, {}, false); }

    // --- layers and states ---
    int layerCount() const;
    // -1 when there is no such layer.
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1.
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, int stateHash) const;
    bool HasState(int layer, std::string_view stateName) const {
        return HasState(layer, StringToHash(stateName));
    }

    // States are named by their name or full path, or the hash of either.
    // A layer of -1 means the first layer that has the state. An unknown
    // state or layer logs a warning once and changes nothing.
    //
    // Play jumps at once, ending any cross-fade. With the time unset, a state
    // already playing (or being faded to) keeps its time, and any other starts at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kUnsetTime) {
        PlayAt(StringToHash(stateName), stateName, layer, normalizedTime);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = kUnsetTime) {
        PlayAt(stateHash, {}, layer, normalizedTime);
    }
    // Fades from the current state to the given one over a duration, as a
    // fraction of the current state's length or in seconds; the new state
    // starts at the offset (0 when unset). With the offset unset, fading to
    // the state already playing, or already being faded to, does nothing. A
    // fade asked for during another starts from whichever of its two states
    // weighed more. A duration of 0 or less acts as Play.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kUnsetTime) {
        CrossFadeAt(StringToHash(stateName), stateName, normalizedTransitionDuration, true, layer,
                    normalizedTimeOffset);
    }
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kUnsetTime) {
        CrossFadeAt(stateHash, {}, normalizedTransitionDuration, true, layer, normalizedTimeOffset);
    }
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                              int layer = -1, float fixedTimeOffset = kUnsetTime) {
        CrossFadeAt(StringToHash(stateName), stateName, fixedTransitionDuration, false, layer,
                    fixedTimeOffset);
    }
    void CrossFadeInFixedTime(int stateHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = kUnsetTime) {
        CrossFadeAt(stateHash, {}, fixedTransitionDuration, false, layer, fixedTimeOffset);
    }

    // During a cross-fade the current state is the one faded from.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    void Update() override;
    void OnDisable() override;

private:
    struct Playback {
        int state = -1;
        double time = 0;
    };
    struct LayerPlayback {
        Playback current{};
        Playback next{};
        bool inTransition = false;
        float transitionSeconds = 0;
        float transitionElapsed = 0;
        float weight = 1;
        // Bumped by every jump, so event delivery notices a handler's Play.
        uint32_t serial = 0;
    };
    struct ParameterValue {
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;
    };
    enum class Delivery { Continue, LayerChanged, Stop };
    enum class Expect { Float, Int, Bool, Trigger };

    const AnimatorController* Bound() const;
    // The parameter's index, or -1 after warning.
    int ResolveParameter(int id, std::string_view name, Expect expected) const;
    bool ResolveState(int hash, std::string_view name, int layer, int& layerIndex,
                      int& stateIndex) const;
    const LayerPlayback* ResolveLayer(int layer) const;
    void WarnOnce(uint64_t key, std::string_view message) const;

    void SetFloatAt(int id, std::string_view name, float value);
    float GetFloatAt(int id, std::string_view name) const;
    void SetIntegerAt(int id, std::string_view name, int value);
    int GetIntegerAt(int id, std::string_view name) const;
    void SetBoolAt(int id, std::string_view name, bool value);
    bool GetBoolAt(int id, std::string_view name) const;
    void SetTriggerAt(int id, std::string_view name, bool value);
    void PlayAt(int hash, std::string_view name, int layer, float normalizedTime);
    void CrossFadeAt(int hash, std::string_view name, float duration, bool normalized, int layer,
                     float offset);

    bool AdvanceLayer(const AnimatorController& controller, std::size_t layer, double seconds);
    // Playback moves to the state, at once or over the seconds.
    static void BeginFade(LayerPlayback& playback, Playback to, float seconds);
    void TakeTransition(const AnimatorController& controller, std::size_t layer, double from,
                        double to);
    bool Holds(const AnimatorController& controller, const AnimatorStateTransition& transition,
               bool loop, double from, double to) const;
    // Last in an update: writing the pose may end or rebind the animator.
    void Pose(const AnimatorController& controller);
    Delivery FireEvents(const AnimatorController& controller, std::size_t layer, int state,
                        double from, double to, float weight);
    Delivery Deliver(const AnimationEventDefinition& event, const AnimatorControllerState& state,
                     std::size_t layer, float weight);

    Ref<AnimatorController> controller_;
    std::vector<LayerPlayback> layers_;
    std::vector<ParameterValue> values_;
    AnimatorBindings bindings_;
    // Bumped by every rebind, so event delivery notices a handler's rebind.
    uint32_t bindSerial_ = 0;
    // What was already warned about, so each warning is given once.
    mutable std::vector<uint64_t> warned_;
};

}  // namespace engine
