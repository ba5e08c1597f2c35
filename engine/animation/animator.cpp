/*
 * Plays a controller's states: parameter values and playback positions live in the animator, while
 * states, transitions and events are read from the controller. Update steps the layers in order,
 * firing the events passed and then testing transitions, and writes one blended pose at the end.
 * Layers and values are stored in the controller's order and addressed by its indices, so Rebind
 * has to rebuild them when the controller changes. Event handlers may call back in the middle of a
 * step; the bind serial and each layer's serial let the step notice this and give way.
 */
#include "engine/animation/animator.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

// A looping state that wraps more often than this in one frame fires the
// events of its last cycles only.
constexpr int64_t kMaxCyclesPerFrame = 16;

// The kind is part of the warning key, so different warnings about the same number do not silence
// each other.
enum class WarningKind : uint64_t { NoController = 1, Parameter, State, Layer, Handler };

// The kind sits from bit 40 up, the layer in bits 32 to 39 and the value in the low 32. The
// unsigned casts keep a negative hash or layer from spreading into the fields above; layer -1 is
// stored as 255, so a search through all layers warns apart from one in layer 0.
uint64_t Key(WarningKind kind, int value, int layer = 0) {
    return (static_cast<uint64_t>(kind) << 40) |
           (static_cast<uint64_t>(static_cast<uint8_t>(layer)) << 32) |
           static_cast<uint32_t>(value);
}

// An empty name means the caller gave only a hash.
std::string Named(int hash, std::string_view name) {
    return name.empty() ? fmt::format("with hash {}", hash) : fmt::format("\"{}\"", name);
}

// Negative infinity marks a time or offset the caller did not give.
bool IsUnset(float time) {
    return std::isinf(time) && time < 0;
}

// NaN and negative times start at 0. There is no upper limit: 2.5 starts halfway through the third
// cycle of a looping state.
double StartTime(float time) {
    return std::isnan(time) ? 0.0 : std::max(0.0, static_cast<double>(time));
}

}  // namespace

// Accepts the short name or the full path, as both hashes are tried.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = AnimatorStringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

Animator::Animator(AnimatorController* controller) : controller_(controller) {
    Rebind();
}

// A copy takes the settings and the controller but not the playback: Rebind starts it in the
// default states with the default parameter values.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      speed(other.speed),
      updateMode(other.updateMode),
      avatar(other.avatar),
      controller_(other.controller_) {
    Rebind();
}

// --- controller -------------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(AnimatorController* controller) {
    // Setting the controller already in use keeps playback and parameters, which Rebind would
    // throw away.
    if (controller == controller_.Get()) return;
    controller_ = Ref<AnimatorController>(controller);
    Rebind();
}

void Animator::Rebind() {
    // Raised even when there is no controller, so that an event delivery under way learns that its
    // layers are gone.
    ++bindSerial_;
    layers_.clear();
    values_.clear();
    // Pose binds again when it next finds the bindings unbound.
    bindings_.Clear();
    const AnimatorController* controller = controller_.Get();
    if (controller == nullptr) return;
    for (const AnimatorControllerLayer& layer : controller->layers())
        layers_.push_back(
            {.current = {.state = layer.defaultState}, .weight = layer.defaultWeight});
    // One value per parameter in the controller's order, so an index from FindParameter addresses
    // values_ too. The parameter's type decides which of the three fields counts.
    for (const AnimatorControllerParameter& parameter : controller->parameters())
        values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
}

// For calls that should warn without a controller. Update, HasState, GetLayerIndex and
// parameters() read controller_ directly and stay silent.
const AnimatorController* Animator::Bound() const {
    const AnimatorController* controller = controller_.Get();
    if (controller == nullptr) {
        WarnOnce(Key(WarningKind::NoController, 0), "Animator has no controller");
        return nullptr;
    }
    return controller;
}

void Animator::WarnOnce(uint64_t key, std::string_view message) const {
    // Rebind leaves the keys in place, so a warning is not repeated after a change of controller
    // or a disable.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(message, this);
}

// --- parameters ------------------------------------------------------------------------

std::span<const AnimatorControllerParameter> Animator::parameters() const {
    const AnimatorController* controller = controller_.Get();
    return controller != nullptr ? controller->parameters()
                                 : std::span<const AnimatorControllerParameter>();
}

// Returns the parameter's index or -1, on which setters do nothing and getters return 0 or false.
// The warnings for a missing parameter and for a wrong type share one key per id, so only the
// first of them is logged.
int Animator::ResolveParameter(int id, std::string_view name, Expect expected) const {
    const AnimatorController* controller = Bound();
    if (controller == nullptr) return -1;
    const int index = controller->FindParameter(id);
    if (index < 0) {
        WarnOnce(Key(WarningKind::Parameter, id),
                 fmt::format("Animator has no parameter {}", Named(id, name)));
        return -1;
    }
    const AnimatorControllerParameter& parameter =
        controller->parameters()[static_cast<std::size_t>(index)];
    const auto type = parameter.type;
    bool fits = false;
    std::string_view wanted;
    switch (expected) {
        case Expect::Float:
            fits = type == AnimatorControllerParameterType::Float;
            wanted = "Float";
            break;
        case Expect::Int:
            fits = type == AnimatorControllerParameterType::Int;
            wanted = "Int";
            break;
        case Expect::Bool:
            // A trigger can be read and set as a bool, but a plain bool is refused where a trigger
            // is expected.
            fits = type == AnimatorControllerParameterType::Bool ||
                   type == AnimatorControllerParameterType::Trigger;
            wanted = "Bool";
            break;
        case Expect::Trigger:
            fits = type == AnimatorControllerParameterType::Trigger;
            wanted = "Trigger";
            break;
    }
    if (!fits) {
        WarnOnce(Key(WarningKind::Parameter, id),
                 fmt::format("Animator parameter \"{}\" is a {}, not a {}", parameter.name,
                             ToString(type), wanted));
        return -1;
    }
    return index;
}

void Animator::SetFloatAt(int id, std::string_view name, float value) {
    const int index = ResolveParameter(id, name, Expect::Float);
    if (index >= 0) values_[static_cast<std::size_t>(index)].floatValue = value;
}

float Animator::GetFloatAt(int id, std::string_view name) const {
    const int index = ResolveParameter(id, name, Expect::Float);
    return index >= 0 ? values_[static_cast<std::size_t>(index)].floatValue : 0.0f;
}

void Animator::SetIntegerAt(int id, std::string_view name, int value) {
    const int index = ResolveParameter(id, name, Expect::Int);
    if (index >= 0) values_[static_cast<std::size_t>(index)].intValue = value;
}

int Animator::GetIntegerAt(int id, std::string_view name) const {
    const int index = ResolveParameter(id, name, Expect::Int);
    return index >= 0 ? values_[static_cast<std::size_t>(index)].intValue : 0;
}

void Animator::SetBoolAt(int id, std::string_view name, bool value) {
    const int index = ResolveParameter(id, name, Expect::Bool);
    if (index >= 0) values_[static_cast<std::size_t>(index)].boolValue = value;
}

bool Animator::GetBoolAt(int id, std::string_view name) const {
    const int index = ResolveParameter(id, name, Expect::Bool);
    return index >= 0 && values_[static_cast<std::size_t>(index)].boolValue;
}

// A raised trigger stays up until a transition conditioned on it is taken, it is set to false here
// or through SetBoolAt, or Rebind restores the defaults.
void Animator::SetTriggerAt(int id, std::string_view name, bool value) {
    const int index = ResolveParameter(id, name, Expect::Trigger);
    if (index >= 0) values_[static_cast<std::size_t>(index)].boolValue = value;
}

// --- layers and states ------------------------------------------------------------------

int Animator::layerCount() const {
    // Only Rebind clears layers_, so the entries can outlast a controller reference that has
    // become null; the count is then 0.
    return controller_.Get() != nullptr ? static_cast<int>(layers_.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    const AnimatorController* controller = controller_.Get();
    return controller != nullptr ? controller->FindLayer(layerName) : -1;
}

// The pointer leads into layers_ and is good only until the next Rebind.
const Animator::LayerPlayback* Animator::ResolveLayer(int layer) const {
    if (Bound() == nullptr) return nullptr;
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        WarnOnce(Key(WarningKind::Layer, layer), fmt::format("Animator has no layer {}", layer));
        return nullptr;
    }
    return &layers_[static_cast<std::size_t>(layer)];
}

float Animator::GetLayerWeight(int layer) const {
    const LayerPlayback* playback = ResolveLayer(layer);
    return playback != nullptr ? playback->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (ResolveLayer(layer) == nullptr) return;
    // Clamp would let NaN through, so it becomes 0. A layer of weight 0 is left out of the pose
    // but still advances and fires its events.
    layers_[static_cast<std::size_t>(layer)].weight =
        std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::HasState(int layer, int stateHash) const {
    const AnimatorController* controller = controller_.Get();
    return controller != nullptr && controller->FindState(layer, stateHash) >= 0;
}

// Layer -1 searches the layers in order and takes the first match. The two outputs mean something
// only when the result is true; after a failed search stateIndex may be -1.
bool Animator::ResolveState(int hash, std::string_view name, int layer, int& layerIndex,
                            int& stateIndex) const {
    const AnimatorController* controller = Bound();
    if (controller == nullptr) return false;
    const int count = static_cast<int>(layers_.size());
    if (layer == -1) {
        for (int i = 0; i < count; ++i) {
            stateIndex = controller->FindState(i, hash);
            if (stateIndex >= 0) {
                layerIndex = i;
                return true;
            }
        }
        WarnOnce(Key(WarningKind::State, hash, layer),
                 fmt::format("Animator has no state {} in any layer", Named(hash, name)));
        return false;
    }
    if (ResolveLayer(layer) == nullptr) return false;
    stateIndex = controller->FindState(layer, hash);
    if (stateIndex < 0) {
        WarnOnce(Key(WarningKind::State, hash, layer),
                 fmt::format("Animator has no state {} in layer {}", Named(hash, name), layer));
        return false;
    }
    layerIndex = layer;
    return true;
}

void Animator::PlayAt(int hash, std::string_view name, int layer, float normalizedTime) {
    int layerIndex = 0;
    int stateIndex = 0;
    if (!ResolveState(hash, name, layer, layerIndex, stateIndex)) return;
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layerIndex)];
    double time = 0;
    // Without a time the state carries on where it is: at the fade's position if it is the one
    // being faded in, else at the current position if it is already playing. Any other state
    // starts at 0.
    if (IsUnset(normalizedTime)) {
        if (playback.inTransition && playback.next.state == stateIndex) {
            time = playback.next.time;
        } else if (playback.current.state == stateIndex) {
            time = playback.current.time;
        }
    } else {
        time = StartTime(normalizedTime);
    }
    // This ends a running fade at once, with no blend.
    playback.current = {.state = stateIndex, .time = time};
    playback.inTransition = false;
    // Tells a step that is delivering events that the layer has jumped, so it leaves the new
    // position alone.
    ++playback.serial;
}

void Animator::CrossFadeAt(int hash, std::string_view name, float duration, bool normalized,
                           int layer, float offset) {
    int layerIndex = 0;
    int stateIndex = 0;
    if (!ResolveState(hash, name, layer, layerIndex, stateIndex)) return;
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layerIndex)];
    const auto& states = controller_.Get()->layers()[static_cast<std::size_t>(layerIndex)].states;
    // Without an offset, asking again for the state already playing or being faded in changes
    // nothing, so repeated calls do not restart the fade. During a fade only its target counts;
    // asking for the state fading out starts a new fade back to it.
    if (IsUnset(offset)) {
        if (playback.inTransition ? playback.next.state == stateIndex
                                  : playback.current.state == stateIndex)
            return;
    }
    const float targetLength = states[static_cast<std::size_t>(stateIndex)].length;
    // An offset in seconds is divided by the target's length: 0.5 s into a 2 s state starts it at
    // 0.25. A normalized offset is used as it is.
    const double start =
        IsUnset(offset) ? 0.0 : StartTime(normalized ? offset : offset / targetLength);
    // A layer blends two states at most, so a new fade starts from whichever has the larger share.
    // In a 0.5 s fade the old target is kept from 0.25 s on; before that it is dropped. This has
    // to come before the duration, which is measured in the length of the state faded from.
    if (playback.inTransition && playback.transitionElapsed * 2 >= playback.transitionSeconds)
        playback.current = playback.next;
    float seconds = std::isnan(duration) ? 0.0f : duration;
    if (normalized && playback.current.state >= 0)
        seconds *= states[static_cast<std::size_t>(playback.current.state)].length;
    // With no state to fade from, the target takes over at once.
    if (playback.current.state < 0) seconds = 0;
    BeginFade(playback, {.state = stateIndex, .time = start}, seconds);
}

void Animator::BeginFade(LayerPlayback& playback, Playback to, float seconds) {
    ++playback.serial;
    // Zero, negative and NaN durations switch immediately. This keeps transitionSeconds above 0
    // while inTransition is set, which AdvanceLayer and Pose need to divide by it.
    if (!(seconds > 0)) {
        playback.current = to;
        playback.inTransition = false;
        return;
    }
    playback.next = to;
    playback.inTransition = true;
    playback.transitionSeconds = seconds;
    playback.transitionElapsed = 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const LayerPlayback* playback = ResolveLayer(layer);
    // During a fade this reports the state being left, not the one coming in.
    if (playback == nullptr || playback->current.state < 0) return {};
    const AnimatorControllerState& state =
        controller_.Get()
            ->layers()[static_cast<std::size_t>(layer)]
            .states[static_cast<std::size_t>(playback->current.state)];
    // The length is given at the state's own speed: 2 s at speed 2 reports 1 s. A speed of 0 would
    // divide by zero, so the plain length is reported. The animator's speed is not counted in.
    return {
        .shortNameHash = state.nameHash,
        .fullPathHash = state.fullPathHash,
        .normalizedTime = static_cast<float>(playback->current.time),
        .length = state.speed != 0 ? state.length / std::abs(state.speed) : state.length,
        .speed = state.speed,
        .loop = state.loop,
    };
}

bool Animator::IsInTransition(int layer) const {
    const LayerPlayback* playback = ResolveLayer(layer);
    return playback != nullptr && playback->inTransition;
}

// --- the frame --------------------------------------------------------------------------

void Animator::OnDisable() {
    // Disabling gives up playback, parameter values and layer weights; the animator starts again
    // from the controller's defaults.
    Rebind();
}

void Animator::Update() {
    const AnimatorController* controller = controller_.Get();
    if (controller == nullptr) return;
    // A negative animator speed comes to 0 seconds below, so playback holds instead of running
    // backwards.
    const float frame =
        updateMode == AnimatorUpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime();
    // Without time passing, transitions are still tested and the pose still written.
    const double seconds = std::max(0.0, static_cast<double>(frame) * speed);
    // False means a handler rebound or destroyed the animator, so nothing of it may be touched
    // after that. The pose waits until all layers have stepped, so it shows what handlers changed
    // in any of them.
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (!AdvanceLayer(*controller, i, seconds)) return;
    Pose(*controller);
}

// False ends the whole update; a handler that changed only this layer gives true, and the next
// layers still step.
bool Animator::AdvanceLayer(const AnimatorController& controller, std::size_t layer,
                            double seconds) {
    const auto& states = controller.layers()[layer].states;
    // Points into layers_, which a handler can empty through Rebind, so after events have fired it
    // is used only if the delivery did not stop.
    LayerPlayback& playback = layers_[layer];
    if (playback.current.state < 0) return true;
    auto advance = [&](Playback& p) {
        const AnimatorControllerState& state = states[static_cast<std::size_t>(p.state)];
        const double from = p.time;
        // Time is counted in cycles and is not wrapped: 0.5 s at speed 2 in a 4 s state adds 0.25.
        // A state whose speed is 0 or less holds its position.
        if (state.speed > 0) p.time += seconds * state.speed / state.length;
        return from;
    };
    const double currentFrom = advance(playback.current);
    const bool fading = playback.inTransition;
    double nextFrom = 0;
    float progress = 0;
    if (fading) {
        nextFrom = advance(playback.next);
        // A fade runs in the same scaled seconds as the states, so the animator's speed shortens
        // or stretches it.
        playback.transitionElapsed += static_cast<float>(seconds);
        progress = std::clamp(playback.transitionElapsed / playback.transitionSeconds, 0.0f, 1.0f);
    }
    // Handlers may jump this layer, rebind the animator or destroy it; what
    // they did wins over the rest of this frame's step.
    const Playback current = playback.current;
    const Playback next = playback.next;
    // The shares of the two states add up to 1: 0.1 s into a 0.4 s fade the outgoing one fires
    // with weight 0.75 and the incoming one with 0.25.
    Delivery delivery = FireEvents(controller, layer, current.state, currentFrom, current.time,
                                   fading ? 1 - progress : 1);
    if (delivery == Delivery::Continue && fading)
        delivery = FireEvents(controller, layer, next.state, nextFrom, next.time, progress);
    if (delivery == Delivery::Stop) return false;
    if (delivery == Delivery::LayerChanged) return true;
    double from = currentFrom;
    // When the fade is over, the transition test below covers the stretch the new state has just
    // played, so an exit time it passed in this frame still counts.
    if (fading && playback.transitionElapsed >= playback.transitionSeconds) {
        playback.current = playback.next;
        playback.inTransition = false;
        from = nextFrom;
    }
    // While a fade runs no transition is tested, so only PlayAt, CrossFadeAt or a Rebind can cut
    // it short.
    if (!playback.inTransition) TakeTransition(controller, layer, from, playback.current.time);
    return true;
}

void Animator::TakeTransition(const AnimatorController& controller, std::size_t layer, double from,
                              double to) {
    const AnimatorControllerLayer& definition = controller.layers()[layer];
    LayerPlayback& playback = layers_[layer];
    const int current = playback.current.state;
    const AnimatorControllerState& state = definition.states[static_cast<std::size_t>(current)];
    const AnimatorStateTransition* taken = nullptr;
    // Transitions from any state come before the state's own, and within each list the first that
    // holds wins. One leading to the current state is passed over, or a condition that stays true
    // would restart it again and again.
    for (const AnimatorStateTransition& transition : definition.anyStateTransitions) {
        if (transition.destination != current &&
            Holds(controller, transition, state.loop, from, to)) {
            taken = &transition;
            break;
        }
    }
    if (taken == nullptr) {
        for (const AnimatorStateTransition& transition : state.transitions) {
            if (Holds(controller, transition, state.loop, from, to)) {
                taken = &transition;
                break;
            }
        }
    }
    if (taken == nullptr) return;
    // Taking the transition uses up each trigger it names, so layers stepped later in this frame
    // no longer see it. Triggers of transitions that were not taken stay raised.
    for (const AnimatorCondition& condition : taken->conditions) {
        const auto index = static_cast<std::size_t>(condition.parameterIndex);
        if (controller.parameters()[index].type == AnimatorControllerParameterType::Trigger)
            values_[index].boolValue = false;
    }
    // A relative duration is a share of the state being left: 0.25 of a 2 s state fades for 0.5 s.
    const float seconds =
        taken->hasFixedDuration ? taken->duration : taken->duration * state.length;
    BeginFade(playback, {.state = taken->destination, .time = taken->offset}, seconds);
}

// The exit time and all conditions must hold in the same step; a transition with neither holds at
// once.
bool Animator::Holds(const AnimatorController& controller,
                     const AnimatorStateTransition& transition, bool loop, double from,
                     double to) const {
    if (transition.hasExitTime) {
        const double exit = transition.exitTime;
        // In a looping state an exit below 1 comes round every cycle. With exit 0.75, going from
        // 1.5 to 2 meets it at 1.75, while a step starting at 1.75 waits for 2.75, as the step
        // ending there has already counted it.
        if (loop && exit < 1) {
            // The first pass of the exit point after `from`.
            const double next = std::floor(from - exit) + 1 + exit;
            if (next > to) return false;
        } else if (to < exit) {
            // Without a loop, or with an exit of 1 or more, the point is passed once and stays
            // passed, so the conditions may come true later.
            return false;
        }
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        const auto index = static_cast<std::size_t>(condition.parameterIndex);
        const ParameterValue& value = values_[index];
        const bool isInt =
            controller.parameters()[index].type == AnimatorControllerParameterType::Int;
        // Thresholds are floats, so an int parameter is converted for the four comparisons; If and
        // IfNot read the bool, which also holds a trigger.
        const float number = isInt ? static_cast<float>(value.intValue) : value.floatValue;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value.boolValue;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !value.boolValue;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != condition.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Pose(const AnimatorController& controller) {
    if (!bindings_.bound()) bindings_.Bind(controller, gameObject(), *this);
    if (bindings_.empty()) return;
    bindings_.BeginPose();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const LayerPlayback& playback = layers_[i];
        // A weight of 0 adds nothing, so the layer is not sampled.
        if (playback.current.state < 0 || !(playback.weight > 0)) continue;
        const auto& states = controller.layers()[i].states;
        // Worked out afresh because a transition may have begun a fade after the layer advanced;
        // progress is then 0 and the pose is still wholly the old state.
        const float progress =
            playback.inTransition
                ? std::clamp(playback.transitionElapsed / playback.transitionSeconds, 0.0f, 1.0f)
                : 0.0f;
        bindings_.BeginLayer();
        // The two samples share a weight of 1 within the layer; the layer's own weight is applied
        // when it ends.
        bindings_.Sample(states[static_cast<std::size_t>(playback.current.state)],
                         playback.current.time, 1 - progress);
        if (playback.inTransition)
            bindings_.Sample(states[static_cast<std::size_t>(playback.next.state)],
                             playback.next.time, progress);
        bindings_.EndLayer(playback.weight);
    }
    bindings_.Write(*this);
}

// Fires the events of one state that lie from `from` up to but not including `to`, in order of
// time, and passes on the first answer other than Continue.
Animator::Delivery Animator::FireEvents(const AnimatorController& controller, std::size_t layer,
                                        int state, double from, double to, float weight) {
    const AnimatorControllerState& definition =
        controller.layers()[layer].states[static_cast<std::size_t>(state)];
    // A state that does not loop is done once it starts beyond 1. Starting at exactly 1 still
    // counts, because a step ending there leaves an event at 1 to the next one.
    if (definition.events.empty() || !(to > from) || (!definition.loop && from > 1))
        return Delivery::Continue;
    int64_t firstCycle = 0;
    int64_t lastCycle = 0;
    if (definition.loop) {
        lastCycle = static_cast<int64_t>(std::floor(to));
        // Going from 0.5 to 40.2 starts at cycle 24 instead of 0, so one very long frame cannot
        // flood the handlers.
        firstCycle =
            std::max(static_cast<int64_t>(std::floor(from)), lastCycle - kMaxCyclesPerFrame);
    }
    for (int64_t cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEventDefinition& event : definition.events) {
            // An event at 0.1, played from 1.9 to 3.2, is tried at 1.1, 2.1 and 3.1 and fires at
            // the last two.
            const double at = static_cast<double>(cycle) + event.time;
            if (at < from) continue;
            // Leaving the loop here relies on the events being in order of time; each later one in
            // this cycle would be out of range too.
            if (at >= to) break;
            const Delivery delivery = Deliver(event, definition, layer, weight);
            if (delivery != Delivery::Continue) return delivery;
        }
    }
    return Delivery::Continue;
}

Animator::Delivery Animator::Deliver(const AnimationEventDefinition& event,
                                     const AnimatorControllerState& state, std::size_t layer,
                                     float weight) {
    const AnimationEvent delivered{
        .functionName = event.functionName,
        .floatParameter = event.floatParameter,
        .intParameter = event.intParameter,
        .stringParameter = event.stringParameter,
        .time = event.time,
        .weight = weight,
        .layerIndex = static_cast<int>(layer),
        .stateNameHash = state.nameHash,
    };
    // The reference tells whether a handler destroyed this animator, and the two serials whether
    // one rebound it or moved this layer.
    const Ref<Animator> self(this);
    const uint32_t bind = bindSerial_;
    const uint32_t serial = layers_[layer].serial;
    bool handled = false;
    // Counted afresh each turn: a handler may add or remove components.
    for (int i = 0; i < gameObject().componentCount(); ++i) {
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(&gameObject().GetComponentAt(i));
        if (receiver == nullptr) continue;
        // The remaining receivers are called even after one has handled the event, or has jumped
        // the layer.
        if (receiver->OnAnimationEvent(delivered)) handled = true;
        // Has to come right after the call: the loop condition and everything below read members
        // that are gone once the animator is destroyed.
        if (!self) return Delivery::Stop;
    }
    if (!handled)
        WarnOnce(Key(WarningKind::Handler, AnimatorStringToHash(event.functionName)),
                 fmt::format("Animation event \"{}\" of state \"{}\" has no handler on its object",
                             event.functionName, state.name));
    // Tested before the layer's serial, because after a Rebind layers_ may have fewer entries and
    // the index may no longer fit.
    if (bindSerial_ != bind) return Delivery::Stop;
    if (layers_[layer].serial != serial) return Delivery::LayerChanged;
    return Delivery::Continue;
}

}  // namespace engine
