#include "engine/animation/animator_controller.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.hpp"

namespace engine {

namespace {

int FullPathHash(std::string_view layer, std::string_view state) {
    std::string path;
    path.reserve(layer.size() + 1 + state.size());
    path.append(layer).append(".").append(state);
    return AnimatorStringToHash(path);
}

}  // namespace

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

// --- AnimatorController ---------------------------------------------------------

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == layerName) return static_cast<int>(i);
    return -1;
}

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

AnimatorControllerBuilder& AnimatorControllerBuilder::Layer(std::string name, float defaultWeight) {
    if (controller_->FindLayer(name) >= 0)
        Error(fmt::format("layer \"{}\" is declared twice; look-ups by name find the first", name));
    if (!(defaultWeight >= 0 && defaultWeight <= 1)) {
        Error(fmt::format("layer \"{}\" has weight {}; it must lie in 0..1", name, defaultWeight));
        defaultWeight = std::isnan(defaultWeight) ? 1.0f : std::clamp(defaultWeight, 0.0f, 1.0f);
    }
    controller_->layers_.push_back({.name = std::move(name), .defaultWeight = defaultWeight});
    defaultStateNames_.emplace_back();
    stateOpen_ = false;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(std::string name, float lengthSeconds,
                                                            bool loop, float speed) {
    if (controller_->layers_.empty()) Layer("Base Layer");
    AnimatorControllerLayer& layer = controller_->layers_.back();
    stateOpen_ = false;
    if (name.empty()) {
        Error(fmt::format("a state of layer \"{}\" has no name", layer.name));
        return *this;
    }
    const int hash = AnimatorStringToHash(name);
    const bool taken =
        std::any_of(layer.states.begin(), layer.states.end(),
                    [&](const AnimatorControllerState& s) { return s.nameHash == hash; });
    if (taken) {
        Error(fmt::format("state \"{}\" is declared twice in layer \"{}\"; keeping the first", name,
                          layer.name));
        return *this;
    }
    if (!(lengthSeconds > 0) || !std::isfinite(lengthSeconds)) {
        Error(fmt::format("state \"{}\" has length {}; it must be above 0, so it gets 1 s", name,
                          lengthSeconds));
        lengthSeconds = 1;
    }
    if (!std::isfinite(speed)) {
        Error(fmt::format("state \"{}\" has speed {}; it gets 1", name, speed));
        speed = 1;
    }
    const int fullPath = FullPathHash(layer.name, name);
    layer.states.push_back({.name = std::move(name),
                            .nameHash = hash,
                            .fullPathHash = fullPath,
                            .length = lengthSeconds,
                            .loop = loop,
                            .speed = speed});
    stateOpen_ = true;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float normalizedTime,
                                                            std::string functionName) {
    return Event({.time = normalizedTime, .functionName = std::move(functionName)});
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Event(AnimationEventDefinition event) {
    if (!stateOpen_) {
        Error(fmt::format("event \"{}\" has no state to belong to", event.functionName));
        return *this;
    }
    AnimatorControllerState& state = controller_->layers_.back().states.back();
    if (event.functionName.empty()) {
        Error(fmt::format("an event of state \"{}\" names no function", state.name));
        return *this;
    }
    if (!(event.time >= 0 && event.time <= 1)) {
        Error(fmt::format("event \"{}\" of state \"{}\" is at {}; it must lie in 0..1",
                          event.functionName, state.name, event.time));
        event.time = std::isnan(event.time) ? 0.0f : std::clamp(event.time, 0.0f, 1.0f);
    }
    // Kept in order of time; events at the same time fire in the order given.
    auto at = std::upper_bound(
        state.events.begin(), state.events.end(), event.time,
        [](float time, const AnimationEventDefinition& other) { return time < other.time; });
    state.events.insert(at, std::move(event));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(std::string name) {
    if (controller_->layers_.empty()) Layer("Base Layer");
    defaultStateNames_.back() = std::move(name);
    return *this;
}

std::unique_ptr<AnimatorController> AnimatorControllerBuilder::Build() {
    for (std::size_t i = 0; i < controller_->layers_.size(); ++i) {
        AnimatorControllerLayer& layer = controller_->layers_[i];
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
    std::unique_ptr<AnimatorController> built = std::move(controller_);
    controller_ = std::make_unique<AnimatorController>();
    defaultStateNames_.clear();
    stateOpen_ = false;
    return built;
}

}  // namespace engine
