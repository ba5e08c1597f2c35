/*
 * Collects a chain of builder calls into a controller, then turns the names in it into indices.
 * While the chain runs, each call appends to the last layer, its last state or its last
 * transition; source_ and transitionOpen_ tell whether there is one to append to. Names of
 * destinations, tested parameters and default states are only stored at first, since what they
 * name may be declared later; Build resolves them through the same hash look-ups the finished
 * controller offers. A mistake is logged and then skipped or replaced by a usable value, so the
 * chain goes on.
 */
#include "engine/animation/animator_controller.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.hpp"

namespace engine {

namespace {

// Joins the two names with a dot before hashing, so state "Idle" of layer "Base Layer" is found
// under the hash of "Base Layer.Idle".
int FullPathHash(std::string_view layer, std::string_view state) {
    std::string path;
    path.reserve(layer.size() + 1 + state.size());
    path.append(layer).append(".").append(state);
    return AnimatorStringToHash(path);
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run. The switch has no
// default case, which lets compilers warn when an enumerator is added without a name; a value
// outside the enumerators falls through to "?".
std::string_view ToString(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

std::string_view ToString(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return "If";
        case AnimatorConditionMode::IfNot:
            return "IfNot";
        case AnimatorConditionMode::Greater:
            return "Greater";
        case AnimatorConditionMode::Less:
            return "Less";
        case AnimatorConditionMode::Equals:
            return "Equals";
        case AnimatorConditionMode::NotEqual:
            return "NotEqual";
    }
    return "?";
}

// --- AnimatorController ---------------------------------------------------------

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// A layer index out of range answers -1 like an unknown state. The short name and the full path
// are tried on each state in turn, so the first state that matches either one wins.
int AnimatorController::FindState(int layer, int stateHash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == stateHash || states[i].fullPathHash == stateHash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// --- AnimatorControllerBuilder ------------------------------------------------------

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string controllerName)
    : controller_(std::make_unique<AnimatorController>(std::move(controllerName))) {}

void AnimatorControllerBuilder::Error(std::string_view message) const {
    Log::Error(fmt::format("Animator controller \"{}\": {}", controller_->name, message));
}

// The hash is computed here, so callers leave nameHash at 0. Duplicates are recognised by hash,
// not by text: FindParameter stops at the first match, so a second entry with the same hash could
// not be reached through it.
void AnimatorControllerBuilder::AddParameter(AnimatorControllerParameter parameter) {
    if (parameter.name.empty()) {
        Error("a parameter has no name");
        return;
    }
    parameter.nameHash = AnimatorStringToHash(parameter.name);
    if (controller_->FindParameter(parameter.nameHash) >= 0) {
        Error(fmt::format("parameter \"{}\" is declared twice; keeping the first", parameter.name));
        return;
    }
    controller_->parameters_.push_back(std::move(parameter));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Float(std::string name, float defaultValue) {
    AddParameter({.name = std::move(name),
                  .type = AnimatorControllerParameterType::Float,
                  .defaultFloat = defaultValue});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Int(std::string name, int defaultValue) {
    AddParameter({.name = std::move(name),
                  .type = AnimatorControllerParameterType::Int,
                  .defaultInt = defaultValue});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string name, bool defaultValue) {
    AddParameter({.name = std::move(name),
                  .type = AnimatorControllerParameterType::Bool,
                  .defaultBool = defaultValue});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string name) {
    AddParameter({.name = std::move(name), .type = AnimatorControllerParameterType::Trigger});
    return *this;
}

// A repeated name is logged but the layer is still added, because the states that follow need a
// layer of their own to go into.
AnimatorControllerBuilder& AnimatorControllerBuilder::Layer(std::string name, float defaultWeight) {
    if (controller_->FindLayer(name) >= 0)
        Error(fmt::format("layer \"{}\" is declared twice; look-ups by name find the first", name));
    // Written as a negated range test so that NaN, which fails every comparison, is caught too.
    // NaN becomes 1, while other values go to the nearer end: 1.5 gives 1 and -0.2 gives 0.
    if (!(defaultWeight >= 0 && defaultWeight <= 1)) {
        Error(fmt::format("layer \"{}\" has weight {}; it must lie in 0..1", name, defaultWeight));
        defaultWeight = std::isnan(defaultWeight) ? 1.0f : std::clamp(defaultWeight, 0.0f, 1.0f);
    }
    controller_->layers_.push_back({.name = std::move(name), .defaultWeight = defaultWeight});
    // One entry per layer, at the same index as in layers_; Build reads the two side by side. An
    // empty entry means no default state was asked for.
    defaultStateNames_.emplace_back();
    // The new layer has no states yet, so an Event or Transition accepted now would call back() on
    // an empty list.
    source_ = Source::None;
    transitionOpen_ = false;
    return *this;
}

// Returns the new state, or null when it was refused. The pointer is good only until another state
// or layer is added, as either can move the states in memory.
AnimatorControllerState* AnimatorControllerBuilder::AddState(std::string name, float lengthSeconds,
                                                             bool loop, float speed) {
    // This has to come before the reference below is taken: it guarantees that back() exists, and
    // growing layers_ later would leave the reference dangling.
    if (controller_->layers_.empty()) Layer("Base Layer");
    AnimatorControllerLayer& layer = controller_->layers_.back();
    // Closed before the checks, so that after a refusal the following events and transitions are
    // reported and ignored instead of landing on the state declared before it.
    source_ = Source::None;
    transitionOpen_ = false;
    if (name.empty()) {
        Error(fmt::format("a state of layer \"{}\" has no name", layer.name));
        return nullptr;
    }
    const int hash = AnimatorStringToHash(name);
    const bool taken =
        std::any_of(layer.states.begin(), layer.states.end(),
                    [&](const AnimatorControllerState& s) { return s.nameHash == hash; });
    if (taken) {
        Error(fmt::format("state \"{}\" is declared twice in layer \"{}\"; keeping the first", name,
                          layer.name));
        return nullptr;
    }
    // The negated comparison rejects NaN along with zero and negative lengths; infinity needs the
    // second test.
    if (!(lengthSeconds > 0) || !std::isfinite(lengthSeconds)) {
        Error(fmt::format("state \"{}\" has length {}; it must be above 0, so it gets 1 s", name,
                          lengthSeconds));
        lengthSeconds = 1;
    }
    // Only NaN and infinities are replaced; zero and negative speeds are kept as given.
    if (!std::isfinite(speed)) {
        Error(fmt::format("state \"{}\" has speed {}; it gets 1", name, speed));
        speed = 1;
    }
    // Computed before the push_back below, which moves the name away.
    const int fullPath = FullPathHash(layer.name, name);
    layer.states.push_back({.name = std::move(name),
                            .nameHash = hash,
                            .fullPathHash = fullPath,
                            .length = lengthSeconds,
                            .loop = loop,
                            .speed = speed});
    source_ = Source::State;
    return &layer.states.back();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(std::string name, float lengthSeconds,
                                                            bool loop, float speed) {
    AddState(std::move(name), lengthSeconds, loop, speed);
    return *this;
}

// Adds the state with the clip's length and loop flag, then feeds the clip's events through Event,
// so they are checked and sorted like those added by hand, and later Event calls can still add
// more among them.
AnimatorControllerBuilder& AnimatorControllerBuilder::State(std::string name, AnimationClip* clip,
                                                            float speed) {
    if (clip == nullptr) {
        Error(fmt::format("state \"{}\" has no clip; it lasts 1 s and moves nothing", name));
        AddState(std::move(name), 1, false, speed);
        return *this;
    }
    AnimatorControllerState* state = AddState(std::move(name), clip->length(), clip->loop(), speed);
    // Leaving here also avoids one "no state to belong to" error for each of the clip's events.
    if (state == nullptr) return *this;
    state->clip = clip;
    // A clip's events sit at seconds; a state's at fractions of its length.
    for (const AnimationEventDefinition& event : clip->events()) {
        // Works on a copy, since the clip's own event must keep its time in seconds. In a clip of
        // 2 s, an event at 0.5 s lands at 0.25; one at 3 s would give 1.5 and is clamped to 1
        // without an error.
        AnimationEventDefinition normalized = event;
        normalized.time = std::clamp(event.time / clip->length(), 0.0f, 1.0f);
        Event(std::move(normalized));
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float normalizedTime,
                                                            std::string functionName) {
    return Event({.time = normalizedTime, .functionName = std::move(functionName)});
}

// Needs a named state as the current source, so after AnyState an event is refused. An open
// transition is left open: a When following the event still shapes it.
AnimatorControllerBuilder& AnimatorControllerBuilder::Event(AnimationEventDefinition event) {
    if (source_ != Source::State) {
        Error(fmt::format("event \"{}\" has no state to belong to", event.functionName));
        return *this;
    }
    AnimatorControllerState& state = controller_->layers_.back().states.back();
    if (event.functionName.empty()) {
        Error(fmt::format("an event of state \"{}\" names no function", state.name));
        return *this;
    }
    // Has to precede the search below, which relies on ordered times; a NaN among them would break
    // that order. NaN becomes 0, and other values go to the nearer end.
    if (!(event.time >= 0 && event.time <= 1)) {
        Error(fmt::format("event \"{}\" of state \"{}\" is at {}; it must lie in 0..1",
                          event.functionName, state.name, event.time));
        event.time = std::isnan(event.time) ? 0.0f : std::clamp(event.time, 0.0f, 1.0f);
    }
    // Kept in order of time; events at the same time fire in the order given.
    auto at = std::upper_bound(
        state.events.begin(), state.events.end(), event.time,
        [](float time, const AnimationEventDefinition& other) { return time < other.time; });
    // With events at 0.2, 0.4 and 0.9, a new one at 0.4 goes in at index 2, behind its equal and
    // before 0.9.
    state.events.insert(at, std::move(event));
    return *this;
}

// Stores the name for the current layer and looks nothing up, so the state may be declared
// afterwards. A second call for the same layer replaces the first.
AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(std::string name) {
    if (controller_->layers_.empty()) Layer("Base Layer");
    defaultStateNames_.back() = std::move(name);
    return *this;
}

// --- transitions ---------------------------------------------------------------------

AnimatorControllerBuilder& AnimatorControllerBuilder::AnyState() {
    if (controller_->layers_.empty()) Layer("Base Layer");
    source_ = Source::AnyState;
    transitionOpen_ = false;
    return *this;
}

// Closes the previous transition before checking the source, so when this one is refused, the
// conditions and times meant for it do not alter the one before.
AnimatorControllerBuilder& AnimatorControllerBuilder::Transition(std::string destination) {
    transitionOpen_ = false;
    if (source_ == Source::None) {
        Error(fmt::format("a transition to \"{}\" has no state to leave", destination));
        return *this;
    }
    AnimatorControllerLayer& layer = controller_->layers_.back();
    auto& list =
        source_ == Source::AnyState ? layer.anyStateTransitions : layer.states.back().transitions;
    list.push_back({.destinationName = std::move(destination)});
    transitionOpen_ = true;
    return *this;
}

// The last transition in the list is the one being shaped, because adding a state or layer, or
// calling AnyState, closes it. `what` names the call at fault in the log.
AnimatorStateTransition* AnimatorControllerBuilder::OpenTransition(std::string_view what) {
    if (!transitionOpen_) {
        Error(fmt::format("{} has no transition to belong to", what));
        return nullptr;
    }
    AnimatorControllerLayer& layer = controller_->layers_.back();
    return source_ == Source::AnyState ? &layer.anyStateTransitions.back()
                                       : &layer.states.back().transitions.back();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::When(std::string parameter,
                                                           AnimatorConditionMode mode,
                                                           float threshold) {
    // The message is formatted while `parameter` still holds its text; it is moved into the
    // condition only afterwards. Whether the parameter exists and fits the mode is decided in
    // Build.
    AnimatorStateTransition* transition =
        OpenTransition(fmt::format("a condition on \"{}\"", parameter));
    if (transition != nullptr)
        transition->conditions.push_back(
            {.mode = mode, .parameter = std::move(parameter), .threshold = threshold});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::ExitTime(float normalizedTime) {
    AnimatorStateTransition* transition = OpenTransition("an exit time");
    if (transition == nullptr) return *this;
    // There is no upper limit: an exit time of 2.5 is kept, while negative, NaN and infinite
    // values become 0.
    if (!(normalizedTime >= 0) || !std::isfinite(normalizedTime)) {
        Error(fmt::format("the transition to \"{}\" has exit time {}; it gets 0",
                          transition->destinationName, normalizedTime));
        normalizedTime = 0;
    }
    transition->hasExitTime = true;
    transition->exitTime = normalizedTime;
    return *this;
}

// fixedDuration decides the unit: 0.25 means a quarter of a second when true, a quarter of the
// source state's length when false.
AnimatorControllerBuilder& AnimatorControllerBuilder::Duration(float duration, bool fixedDuration) {
    AnimatorStateTransition* transition = OpenTransition("a duration");
    if (transition == nullptr) return *this;
    if (!(duration >= 0) || !std::isfinite(duration)) {
        Error(fmt::format("the transition to \"{}\" has duration {}; it gets 0",
                          transition->destinationName, duration));
        duration = 0;
    }
    transition->duration = duration;
    transition->hasFixedDuration = fixedDuration;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Offset(float normalizedTime) {
    AnimatorStateTransition* transition = OpenTransition("an offset");
    if (transition == nullptr) return *this;
    if (!(normalizedTime >= 0) || !std::isfinite(normalizedTime)) {
        Error(fmt::format("the transition to \"{}\" has offset {}; it gets 0",
                          transition->destinationName, normalizedTime));
        normalizedTime = 0;
    }
    transition->offset = normalizedTime;
    return *this;
}

// Fills in parameterIndex and answers true, or logs the reason and answers false, upon which the
// caller drops the whole transition.
bool AnimatorControllerBuilder::ResolveCondition(AnimatorCondition& condition,
                                                 std::string_view transition) {
    const int index = controller_->FindParameter(AnimatorStringToHash(condition.parameter));
    if (index < 0) {
        Error(fmt::format("{} tests \"{}\", which is no parameter; it was dropped", transition,
                          condition.parameter));
        return false;
    }
    using Type = AnimatorControllerParameterType;
    const Type type = controller_->parameters_[static_cast<std::size_t>(index)].type;
    // Stays false unless a case below accepts the type, so a mode outside the enumerators is
    // refused as well.
    bool fits = false;
    switch (condition.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            fits = type == Type::Bool || type == Type::Trigger;
            break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            fits = type == Type::Float || type == Type::Int;
            break;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            // Floats are refused here although Greater and Less accept them, so Equals on a Float
            // parameter drops its transition.
            fits = type == Type::Int;
            break;
    }
    if (!fits) {
        Error(fmt::format("{} tests the {} \"{}\" with {}, which does not fit it; it was dropped",
                          transition, ToString(type), condition.parameter,
                          ToString(condition.mode)));
        return false;
    }
    // The index stays right because parameters are only ever appended and none is removed.
    condition.parameterIndex = index;
    return true;
}

// Resolves each transition in place and removes those that fail; the others keep their authored
// order. `from` serves only the messages.
void AnimatorControllerBuilder::ResolveTransitions(
    int layer, std::vector<AnimatorStateTransition>& transitions, std::string_view from) {
    std::erase_if(transitions, [&](AnimatorStateTransition& transition) {
        const std::string what =
            fmt::format("the transition from {} to \"{}\"", from, transition.destinationName);
        // FindState also matches full paths, so "Base Layer.Idle" works as a destination inside
        // that layer. The index holds because Build neither adds nor removes states.
        transition.destination =
            controller_->FindState(layer, AnimatorStringToHash(transition.destinationName));
        if (transition.destination < 0) {
            Error(fmt::format("{} leads to no state of layer \"{}\"; it was dropped", what,
                              controller_->layers_[static_cast<std::size_t>(layer)].name));
            return true;
        }
        // Stops at the first bad condition, so one error is logged even if several are wrong. A
        // transition without conditions passes.
        for (AnimatorCondition& condition : transition.conditions)
            if (!ResolveCondition(condition, what)) return true;
        return false;
    });
}

// Gathers the objects the states' clips move, so that each animator looks
// each one up once, however many clips move it.
void AnimatorControllerBuilder::BindCurves() {
    auto& targets = controller_->animatedTargets_;
    for (AnimatorControllerLayer& layer : controller_->layers_) {
        for (AnimatorControllerState& state : layer.states) {
            const AnimationClip* clip = state.clip.Get();
            if (clip == nullptr) continue;
            for (const AnimationClipCurve& curve : clip->curves()) {
                const AnimatedTargetKind kind = TargetKindOf(curve.property);
                // Path and kind must both match: two clips moving the position of "Arm" share one
                // target, while a curve of another kind on "Arm" gets a second one.
                auto found =
                    std::find_if(targets.begin(), targets.end(), [&](const AnimatedTarget& t) {
                        return t.kind == kind && t.path == curve.path;
                    });
                // The result of insert is taken because growing the vector invalidates the old
                // iterator; the next line turns it into an index, which later growth leaves valid.
                if (found == targets.end())
                    found = targets.insert(targets.end(), {.path = curve.path, .kind = kind});
                // Exactly one entry is added per curve, in curve order, so curveChannels[i]
                // belongs to curves()[i].
                state.curveChannels.push_back({.target = static_cast<int>(found - targets.begin()),
                                               .channel = ChannelOf(curve.property)});
            }
        }
    }
}

// Resolves transitions and default states layer by layer, gathers the curve targets, then hands
// the controller over. Error reads the controller's name, so all checks have to run before the
// move.
std::unique_ptr<AnimatorController> AnimatorControllerBuilder::Build() {
    for (std::size_t i = 0; i < controller_->layers_.size(); ++i) {
        AnimatorControllerLayer& layer = controller_->layers_[i];
        const int index = static_cast<int>(i);
        ResolveTransitions(index, layer.anyStateTransitions, "any state");
        for (AnimatorControllerState& state : layer.states)
            ResolveTransitions(index, state.transitions, fmt::format("\"{}\"", state.name));
        // The first state is the fallback and stays when the wanted name is unknown. In a layer
        // without states any wanted name fails too, and -1 remains.
        layer.defaultState = layer.states.empty() ? -1 : 0;
        const std::string& wanted = defaultStateNames_[i];
        if (wanted.empty()) continue;
        const int found = controller_->FindState(static_cast<int>(i), AnimatorStringToHash(wanted));
        if (found >= 0) {
            layer.defaultState = found;
        } else {
            Error(fmt::format("default state \"{}\" is not a state of layer \"{}\"", wanted,
                              layer.name));
        }
    }
    BindCurves();
    std::unique_ptr<AnimatorController> built = std::move(controller_);
    // The other methods use controller_ without a null check, so an empty one takes its place; it
    // does not carry the name given to the constructor. The default names are cleared with it to
    // keep both lists the same length.
    controller_ = std::make_unique<AnimatorController>();
    defaultStateNames_.clear();
    source_ = Source::None;
    transitionOpen_ = false;
    return built;
}

}  // namespace engine
