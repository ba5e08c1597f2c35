/*
 * Connects an asset's actions to the components beside this one. Activate() settles the map and
 * scheme, subscribes Dispatch() to the actions, joins the input step and enables the actions last;
 * Deactivate() takes all that back, with the disabling last. In between, FollowDevices() may
 * change the scheme ahead of sampling, and Dispatch() turns callbacks into messages. Listeners and
 * receivers can destroy this component, so code that runs after them checks a Ref to it or touches
 * no member.
 */
#include "engine/input/player_input.hpp"

#include <fmt/format.h>

#include "engine/input/device_state.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/input/input_system.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"

namespace engine {

// The active flag, subscriptions and current map start out empty. Were they copied, the copy's
// destructor would remove the listeners of the original.
PlayerInput::PlayerInput(const PlayerInput& other)
    : Behaviour(other),
      defaultControlScheme(other.defaultControlScheme),
      defaultActionMap(other.defaultActionMap),
      neverAutoSwitchControlSchemes(other.neverAutoSwitchControlSchemes),
      actions_(other.actions_) {}

// Does nothing when OnDisable() has already run, since active_ is then false.
PlayerInput::~PlayerInput() {
    Deactivate(false);
}

InputActionAsset* PlayerInput::actions() const {
    return actions_.Get();
}

void PlayerInput::SetActions(InputActionAsset* asset) {
    const Ref<PlayerInput> self(this);
    // Must come before actions_ changes, because the old asset is disabled through that member.
    // The cancel listeners this runs may destroy the component, hence the check that follows.
    Deactivate(true);
    if (!self) return;
    actions_ = asset;
    if (isActiveAndEnabled()) Activate();
}

InputActionMap* PlayerInput::currentActionMap() const {
    return currentActionMap_.Get();
}

void PlayerInput::OnEnable() {
    Activate();
}

void PlayerInput::OnDisable() {
    Deactivate(true);
}

void PlayerInput::Activate() {
    InputActionAsset* asset = actions_.Get();
    if (active_ || asset == nullptr) return;
    InputActionMap* map = nullptr;
    if (!defaultActionMap.empty()) {
        map = asset->FindActionMap(defaultActionMap);
        if (map == nullptr) {
            Log::Error(fmt::format("The input actions \"{}\" have no map \"{}\"", asset->name,
                                   defaultActionMap),
                       this);
            // Nothing has been subscribed or registered yet, so there is nothing to undo and the
            // component stays inactive.
            return;
        }
    }
    active_ = true;
    const InputControlScheme* scheme = nullptr;
    if (!defaultControlScheme.empty()) {
        scheme = asset->FindControlScheme(defaultControlScheme);
        if (scheme == nullptr)
            Log::Error(fmt::format("The input actions \"{}\" have no control scheme \"{}\"",
                                   asset->name, defaultControlScheme),
                       this);
    }
    // Also the fallback for a default name that was not found: the error is logged and the first
    // scheme is used.
    if (scheme == nullptr && !asset->controlSchemes().empty())
        scheme = &asset->controlSchemes().front();
    ApplyScheme(scheme != nullptr ? scheme->name : std::string());

    for (const auto& eachMap : asset->actionMaps()) {
        for (const auto& action : eachMap->actions()) {
            auto dispatch = [this](const InputAction::CallbackContext& context) {
                Dispatch(context);
            };
            // The tokens let Deactivate() remove exactly these listeners, and the Ref lets it skip
            // an action that has gone in the meantime.
            subscriptions_.push_back({.action = action.get(),
                                      .performed = action->performed.AddListener(*this, dispatch),
                                      .canceled = action->canceled.AddListener(*this, dispatch)});
        }
    }
    currentActionMap_ = map;
    InputSystem::AddPlayer(*this);
    if (map != nullptr) {
        map->Enable();
    } else {
        asset->Enable();
    }
}

void PlayerInput::Deactivate(bool disableActions) {
    if (!active_) return;
    // Cleared first, so that a nested call from a listener returns at the check above.
    active_ = false;
    InputSystem::RemovePlayer(*this);
    for (const Subscription& subscription : subscriptions_) {
        if (InputAction* action = subscription.action.Get()) {
            action->performed.RemoveListener(subscription.performed);
            action->canceled.RemoveListener(subscription.canceled);
        }
    }
    subscriptions_.clear();
    // Kept in a local because the member is cleared before the map is disabled.
    const Ref<InputActionMap> map = currentActionMap_;
    currentActionMap_ = nullptr;
    currentControlScheme_.clear();
    if (!disableActions) return;
    // Cancel listeners run from here on, and may end this component: touch nothing of it.
    if (InputActionMap* enabledMap = map.Get()) {
        enabledMap->Disable();
    } else if (InputActionAsset* asset = actions_.Get()) {
        // Reached when no map was named, or when the named one no longer exists.
        asset->Disable();
    }
}

bool PlayerInput::SwitchCurrentControlScheme(std::string_view scheme) {
    InputActionAsset* asset = actions_.Get();
    if (!active_ || asset == nullptr) {
        Log::Error(fmt::format("No control scheme can be chosen for an inactive player input "
                               "(asked for \"{}\")",
                               scheme),
                   this);
        return false;
    }
    if (asset->FindControlScheme(scheme) == nullptr) {
        Log::Error(fmt::format("The input actions \"{}\" have no control scheme \"{}\"",
                               asset->name, scheme),
                   this);
        return false;
    }
    ApplyScheme(std::string(scheme));
    return true;
}

void PlayerInput::ApplyScheme(std::string scheme) {
    currentControlScheme_ = scheme;
    if (InputActionAsset* asset = actions_.Get()) asset->SetBindingMask(std::move(scheme));
}

void PlayerInput::FollowDevices(const DeviceState& devices) {
    InputActionAsset* asset = actions_.Get();
    if (neverAutoSwitchControlSchemes || !active_ || asset == nullptr) return;
    const std::vector<InputControlScheme>& schemes = asset->controlSchemes();
    if (schemes.size() < 2) return;
    const InputControlScheme* current = asset->FindControlScheme(currentControlScheme_);
    // The first used device that the current scheme lacks and some scheme has decides the switch.
    // With a current scheme of keyboard and mouse, a touch skips the first two devices and applies
    // the first scheme that uses the touchscreen. A device no scheme uses is passed over and the
    // next one is tried.
    for (const InputDevice device :
         {InputDevice::Keyboard, InputDevice::Mouse, InputDevice::Touchscreen}) {
        if (!devices.used(device) || (current != nullptr && current->Uses(device))) continue;
        for (const InputControlScheme& scheme : schemes) {
            if (!scheme.Uses(device)) continue;
            ApplyScheme(scheme.name);
            return;
        }
    }
}

void PlayerInput::Dispatch(const InputAction::CallbackContext& context) {
    InputAction& action = context.action();
    const bool sends =
        context.performed() || (context.canceled() && action.type() == InputActionType::Value);
    if (!sends) return;
    // A copy, since a receiver may end the action while the messages are still going out.
    const InputValue value = context.value();
    const Ref<PlayerInput> self(this);
    const Ref<InputAction> sender(&action);
    const std::string& message = action.messageName();
    // Taken out for the walk, so that a message sent from inside one cannot
    // reuse the list under it (that inner one makes a list of its own).
    std::vector<Receiver> receivers;
    receivers.swap(receivers_);
    GameObject& object = gameObject();
    // Receivers are listed before any is called, because a message may add or remove components
    // and shift the indices.
    for (int i = 0; i < object.componentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (auto* receiver = dynamic_cast<IInputMessageReceiver*>(&component))
            receivers.push_back({.component = &component, .receiver = receiver});
    }
    for (const Receiver& each : receivers) {
        if (!each.component) continue;
        // The action's asset may have gone, and its name with it.
        if (!sender) break;
        each.receiver->OnInputMessage(message, value);
        if (!self) return;
    }
    receivers.clear();
    // Hands the emptied list back with its capacity for the next message. A list left here by a
    // nested dispatch goes to the local and is freed on return.
    receivers_.swap(receivers);
}

}  // namespace engine
