/*
 * Collects actions that objects offer on key bindings and elects one per binding to be shown and
 * run. A registration goes to the end of Actions; CheckAction then keeps the binding's current
 * action or elects the oldest live one, and shows it on the generated button or on the action's
 * own prompt. Clicks and key presses meet in Action, which withdraws a one-time action before
 * calling it. Awake has to run before any registration, because it builds the button and
 * current-action tables that are looked up by binding, and sets the singleton the static functions
 * go through.
 */
#include "player/interaction/interaction.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/delay.hpp"
#include "core/instance.hpp"
#include "core/ondravex_localizer.hpp"
#include "core/ondravex_transform_extension.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "player/interaction/interact_button.hpp"
#include "ui/menu_manager.hpp"
#include "ui/ui_sounds.hpp"

namespace Ondravex::Interactable {

namespace {

// Stands in for an action without an icon and for an unknown icon name.
constexpr std::string_view kDefaultIcon = "Default";

// These three are static and belong to no single hub, so they need a reset of their own.
const engine::StaticReset kReset([] {
    Interaction::singleton = nullptr;
    Interaction::OnKeyTriggered.RemoveAllListeners();
    Interaction::OnFloatKeyTriggered.RemoveAllListeners();
});

// The pattern with "Label" and "InputKey" put in as they are met, so that a
// label holding either word comes out whole.
std::string FormatLabel(std::string_view format, std::string_view label,
                        std::string_view inputKey) {
    constexpr std::string_view kLabel = "Label";
    constexpr std::string_view kInputKey = "InputKey";
    std::string out;
    out.reserve(format.size() + label.size() + inputKey.size());
    // One pass over the pattern. "Label (InputKey)" with "Open" and "F" puts in "Open", skips 5
    // characters, copies " (", puts in "F", skips 8 and copies ")", giving "Open (F)".
    for (std::size_t i = 0; i < format.size();) {
        const std::string_view rest = format.substr(i);
        if (rest.starts_with(kLabel)) {
            out += label;
            i += kLabel.size();
        } else if (rest.starts_with(kInputKey)) {
            out += inputKey;
            i += kInputKey.size();
        } else {
            out += format[i++];
        }
    }
    return out;
}

// Passes a null parent on as null, so nested lookups need no check in between.
engine::Transform* ChildAt(engine::Transform* parent, int index) {
    if (parent == nullptr || index >= parent->childCount()) return nullptr;
    return &parent->GetChild(index);
}

template <class T>
T* ComponentOf(engine::Transform* transform) {
    return transform != nullptr ? transform->gameObject().GetComponent<T>() : nullptr;
}

// The parts of a generated button, by child index.
engine::Transform* KeySlot(engine::GameObject& button) {
    // Child 0 of the button is the key slot, which holds the key image at 0 and the key text at 1;
    // child 1 of the button is the label. A template with another order yields null or the wrong
    // part.
    return ChildAt(&button.transform(), 0);
}
engine::Image* KeyImage(engine::GameObject& button) {
    return ComponentOf<engine::Image>(ChildAt(KeySlot(button), 0));
}
engine::Text* KeyText(engine::GameObject& button) {
    return ComponentOf<engine::Text>(ChildAt(KeySlot(button), 1));
}
engine::Text* LabelText(engine::GameObject& button) {
    return ComponentOf<engine::Text>(ChildAt(&button.transform(), 1));
}

void Hide(const engine::Ref<engine::GameObject>& button) {
    if (engine::GameObject* object = button.Get()) object->SetActive(false);
}

bool IsOwner(const InteractAction& action, const engine::Object& owner) {
    return action.Key.GetObject() == &owner;
}

// Such an action may still sit in Actions until the next withdrawal, so code that elects or runs
// one has to ask this first.
bool Orphaned(const InteractAction& action) {
    return !action.Key.IsAlive();
}

}  // namespace

// --- icon table ----------------------------------------------------------------

engine::Ref<engine::Sprite> Interaction::IconMap::operator[](std::string_view key) const {
    // An unknown name is logged and answered with the default icon, or with no sprite when the
    // table lacks that too.
    if (const auto found = icons_.find(key); found != icons_.end()) return found->second;
    engine::Log::Error(
        fmt::format("The interaction icons hold no \"{}\"; \"{}\" stands in", key, kDefaultIcon));
    const auto fallback = icons_.find(kDefaultIcon);
    return fallback != icons_.end() ? fallback->second : nullptr;
}

// --- lifecycle -------------------------------------------------------------------

Interaction::Interaction(const Interaction& other)
    : engine::Behaviour(other),
      ControlMenu(other.ControlMenu),
      ButtonTemplate(other.ButtonTemplate),
      ButtonParent(other.ButtonParent),
      DefaultIcons(other.DefaultIcons),
      ButtonStyle(other.ButtonStyle),
      DefaultBindings(other.DefaultBindings),
      LabelFormat(other.LabelFormat) {}

void Interaction::Awake() {
    Buttons.clear();
    CurrentActions.clear();
    InputRefs.clear();
    Actions.clear();
    // An empty list rather than no list; FilteredOut treats both as no filter.
    FilteredBindings.emplace();

    // A key listed twice keeps its last icon, unlike the bindings below, where the first stays.
    defaultIcons.icons_.clear();
    for (const DefaultIcon& entry : DefaultIcons)
        defaultIcons.icons_.insert_or_assign(entry.Key, entry.Icon);
    if (!defaultIcons.icons_.contains(kDefaultIcon))
        engine::Log::Error(fmt::format("The interaction hub's icons hold no \"{}\"", kDefaultIcon),
                           this);

    // Listeners of the previous scene must not hear this scene's keys.
    OnKeyTriggered.RemoveAllListeners();
    OnFloatKeyTriggered.RemoveAllListeners();
    // The hub that woke last is the one the static functions reach.
    singleton = this;

    // Clearing has to come before the loop below, which puts the generated buttons under this same
    // parent.
    if (engine::Transform* parent = ButtonParent.Get()) {
        OndravexTransformExtension::ClearChild(*parent);
    } else {
        engine::Log::Error("The interaction hub has no parent for its buttons", this);
    }
    if (!ButtonTemplate) engine::Log::Error("The interaction hub has no button template", this);

    for (const BindingKeys& binding : DefaultBindings) {
        if (Buttons.contains(binding.BindingKey)) {
            engine::Log::Error(fmt::format("The interaction binding \"{}\" is configured twice; "
                                           "the first stays",
                                           binding.BindingKey),
                               this);
            continue;
        }
        if (engine::InputAction* input = binding.Input.Get()) {
            // InputPerformed finds the binding by its input action and takes the first match, so
            // an input shared by two bindings could never reach the second. The second binding
            // still gets its button.
            const bool taken = std::any_of(InputRefs.begin(), InputRefs.end(),
                                           [&](const InputRef& ref) { return ref.input == input; });
            if (taken) {
                engine::Log::Error(fmt::format("The input action of the interaction binding \"{}\" "
                                               "serves another binding already",
                                               binding.BindingKey),
                                   this);
            } else {
                InputRef& ref = InputRefs.emplace_back();
                ref.input = input;
                ref.bindingKey = binding.BindingKey;
                // The token is kept so that OnDestroy can take this listener off the input action
                // again.
                ref.token = input->performed.AddListener(
                    *this,
                    [this](const engine::InputAction::CallbackContext& c) { InputPerformed(c); });
                input->Enable();
            }
        } else {
            engine::Log::Error(
                fmt::format("The interaction binding \"{}\" has no input action; only its button "
                            "runs it",
                            binding.BindingKey),
                this);
        }
        // Also done for a binding without an input action, which can still be run by a click.
        MakeButton(binding);
        // Null means that nothing is elected. Each binding gets an entry here and in Buttons, and
        // CheckAction needs both.
        CurrentActions.emplace(binding.BindingKey, nullptr);
    }
}

// The entry is stored even when the template or the parent is missing. The binding then still
// accepts actions, and a prompt can show them, but there is no generated button to show or press.
void Interaction::MakeButton(const BindingKeys& binding) {
    GeneratedButton entry;
    entry.inputLabel = binding.Label;
    const engine::GameObject* original = ButtonTemplate.Get();
    engine::Transform* parent = ButtonParent.Get();
    if (original != nullptr && parent != nullptr) {
        engine::GameObject& copy = engine::Instantiate(*original, parent);
        entry.button = &copy;
        if (auto* ui = copy.GetComponentInChildren<engine::Button>(true)) {
            entry.uiButton = ui;
            // The key is captured as a copy, so the listener holds no reference into
            // DefaultBindings.
            ui->onClick.AddListener(*this, [this, key = binding.BindingKey] { Action(key); });
        } else {
            engine::Log::Error("The interaction button template has no button", this);
        }
        if (engine::Text* label = LabelText(copy)) label->text = binding.Label;
        // Stays hidden until CheckAction elects an action that has no prompt of its own.
        copy.SetActive(false);
        // On keyboard in the InputKey style the key slot shows the binding, not the action, so it
        // is filled once here and ShowOnButton leaves it alone. A binding without an icon swaps
        // the image for the key's name.
        if (!MobileControl() && ButtonStyle == InteractButtonStyle::InputKey) {
            engine::Image* image = KeyImage(copy);
            if (binding.Icon) {
                if (image != nullptr) image->sprite = binding.Icon;
            } else {
                if (image != nullptr) image->gameObject().SetActive(false);
                if (engine::Text* key = KeyText(copy)) {
                    key->text = binding.Label;
                    key->gameObject().SetActive(true);
                }
            }
        }
    }
    Buttons.emplace(binding.BindingKey, std::move(entry));
}

void Interaction::Start() {
    // Without a menu manager the hub works on and is simply not hidden for menus.
    if (!Instance::Has<UI::MenuManager>()) return;
    UI::MenuManager* root = Instance::Get<UI::MenuManager>();
    if (root == nullptr) return;
    menuManager = root;
    menuShowedToken_ = root->OnMenuShowedCallback.AddListener(
        *this, [this](bool hasMenuShowed) { OnMenuShowed(hasMenuShowed); });
    menuClosedToken_ = root->OnMenuClosedCallback.AddListener(
        *this, [this](bool hasMenuShowed) { OnMenuClosed(hasMenuShowed); });
}

void Interaction::OnMenuShowed(bool hasMenuShowed) {
    // Stopping the earlier request leaves at most one pending switch, so an older state cannot
    // arrive after a newer one.
    pendingHide_.Stop();
    pendingHide_ =
        Delay::NextFrame(*this, [this, hasMenuShowed] { gameObject().SetActive(!hasMenuShowed); });
}

void Interaction::OnMenuClosed(bool hasMenuShowed) {
    // A menu that opened and closed within the frame must not hide the hub a frame later.
    pendingHide_.Stop();
    // Takes effect at once, unlike the hiding. The flag may still be true after one menu closes,
    // and then the hub stays off.
    gameObject().SetActive(!hasMenuShowed);
}

void Interaction::Update() {
    // Owners need not withdraw their actions before they are destroyed, so dead ones are looked
    // for each frame.
    WithdrawOrphans();
}

void Interaction::OnDestroy() {
    // The input actions are objects of their own and may live on, so this hub's listeners have to
    // come off them. The same goes for the menu callbacks below.
    for (const InputRef& ref : InputRefs) {
        if (engine::InputAction* input = ref.input.Get()) {
            input->performed.RemoveListener(ref.token);
            input->Disable();
        }
    }
    InputRefs.clear();
    if (UI::MenuManager* root = menuManager.Get()) {
        root->OnMenuShowedCallback.RemoveListener(menuShowedToken_);
        root->OnMenuClosedCallback.RemoveListener(menuClosedToken_);
    }
    pendingHide_.Stop();
}

// A hub without a controls menu counts as keyboard.
bool Interaction::MobileControl() const {
    const IControlMenu* menu = ControlMenu.Get();
    return menu != nullptr && menu->UsesMobileControl();
}

// --- registration and election ---------------------------------------------------

void Interaction::AddInteraction(Callback action, std::string bindingKey, std::string label,
                                 engine::Ref<engine::Sprite> icon, const engine::Object& owner,
                                 std::string ownerKey, bool autoRemove, std::string Sound) {
    // The null is the prompt: an action registered this way is shown on the generated button.
    AddInteraction(std::move(action), std::move(bindingKey), std::move(label), std::move(icon),
                   owner, std::move(ownerKey), autoRemove, nullptr, std::move(Sound));
}

void Interaction::AddInteraction(Callback action, std::string bindingKey, std::string label,
                                 engine::Ref<engine::Sprite> icon, const engine::Object& owner,
                                 std::string ownerKey, bool autoRemove, InteractButton* button,
                                 std::string Sound) {
    // An action on an unknown binding could never be elected, so it is refused here instead of
    // waiting in the list.
    if (!Buttons.contains(bindingKey)) {
        engine::Log::Error(
            fmt::format("Interaction has no binding \"{}\": the action \"{}\" is not registered",
                        bindingKey, label),
            this);
        return;
    }
    // Copied first because bindingKey is moved into the action below, while CheckAction still
    // needs it.
    const std::string binding = bindingKey;
    Actions.push_back(std::make_shared<InteractAction>(InteractAction{
        .Key = engine::RefBase(&owner),
        .KeyID = std::move(ownerKey),
        .Label = std::move(label),
        .Icon = std::move(icon),
        .BindingKey = std::move(bindingKey),
        .Sound = std::move(Sound),
        .Action = std::move(action),
        .AutoRemove = autoRemove,
        .Button = button,
    }));
    // Does not replace an action that is already shown; the new one waits its turn behind it.
    CheckAction(binding);
}

void Interaction::CheckAction(std::string_view binding) {
    const auto current = CurrentActions.find(binding);
    const auto button = Buttons.find(binding);
    if (current == CurrentActions.end() || button == Buttons.end()) {
        engine::Log::Error(fmt::format("Interaction has no binding \"{}\" to show", binding), this);
        return;
    }
    // A dead owner's action gives up its place here, without waiting for the next Update.
    if (current->second != nullptr && Orphaned(*current->second)) current->second = nullptr;
    if (current->second == nullptr) {
        // Actions is in order of registration, so the oldest live one wins. With A, then B on "F",
        // A is shown; once A is withdrawn B follows, and a later C waits behind B.
        const auto next = std::find_if(Actions.begin(), Actions.end(), [&](const ActionPtr& a) {
            return a->BindingKey == binding && !Orphaned(*a);
        });
        if (next == Actions.end()) {
            // With nothing left to offer, the generated button goes away. A prompt's own object is
            // not touched.
            Hide(button->second.button);
            return;
        }
        current->second = *next;
    }
    // Reached for an unchanged action too, so each registration on a binding also refreshes what
    // it shows.
    const InteractAction& action = *current->second;
    if (InteractButton* prompt = action.Button.Get()) {
        ShowOnPrompt(action, *prompt, button->second);
    } else {
        ShowOnButton(action, button->second);
    }
}

void Interaction::ShowOnButton(const InteractAction& action, const GeneratedButton& entry) {
    engine::GameObject* button = entry.button.Get();
    // The action stays elected when there is no button to show it on.
    if (button == nullptr) return;
    const bool touch = MobileControl();
    if (engine::Text* label = LabelText(*button))
        label->text = touch || ButtonStyle == InteractButtonStyle::InputKey
                          ? action.Label
                          : FormatLabel(LabelFormat, action.Label, entry.inputLabel);
    // In the InputKey style on keyboard the image belongs to the key, as set in MakeButton, and
    // must not be overwritten.
    if (touch || ButtonStyle == InteractButtonStyle::Icon)
        if (engine::Image* image = KeyImage(*button))
            image->sprite = action.Icon ? action.Icon : DefaultSprite();
    button->SetActive(true);
}

void Interaction::ShowOnPrompt(const InteractAction& action, InteractButton& prompt,
                               const GeneratedButton& entry) {
    // The action knows just the name of its binding; the binding's own icon has to be looked up in
    // the configuration.
    const auto binding =
        std::find_if(DefaultBindings.begin(), DefaultBindings.end(),
                     [&](const BindingKeys& b) { return b.BindingKey == action.BindingKey; });
    const bool bindingIcon = binding != DefaultBindings.end() && binding->Icon;
    const bool touch = MobileControl();
    const bool inputKey = ButtonStyle == InteractButtonStyle::InputKey;

    // The label alone is the localization key; the key's name is put in after.
    const std::string label =
        prompt.Localize ? OndravexLocalizer::Localize(action.Label) : action.Label;
    const std::string title =
        touch || inputKey ? label : FormatLabel(prompt.LabelFormat, label, entry.inputLabel);
    engine::Ref<engine::Sprite> icon;
    // On keyboard in the InputKey style the picture is that of the key, or none; otherwise it is
    // that of the action, with the default icon as a fallback.
    if (!touch && inputKey) {
        if (bindingIcon) icon = binding->Icon;
    } else {
        icon = action.Icon ? action.Icon : DefaultSprite();
    }
    // The flag is false in just one case: keyboard, InputKey style and a binding without an icon.
    // The prompt then shows the key as text.
    prompt.ShowTexts(title, icon, bindingIcon || !inputKey || touch);
    // The generated button may still be visible from an earlier action on this binding.
    Hide(entry.button);
}

// --- running and withdrawing -------------------------------------------------------

engine::Ref<engine::Sprite> Interaction::DefaultSprite() const {
    // Logs nothing, unlike the icon table's operator, since Awake has already reported a missing
    // default.
    const auto found = defaultIcons.icons_.find(kDefaultIcon);
    return found != defaultIcons.icons_.end() ? found->second : nullptr;
}

bool Interaction::FilteredOut(std::string_view bindingKey) const {
    // An unset and an empty filter both let everything through. Otherwise the list names what is
    // allowed: with "F" in it alone, "E" is filtered out.
    if (!FilteredBindings || FilteredBindings->empty()) return false;
    return std::find(FilteredBindings->begin(), FilteredBindings->end(), bindingKey) ==
           FilteredBindings->end();
}

void Interaction::Action(std::string_view bindingKey) {
    const auto current = CurrentActions.find(bindingKey);
    if (current == CurrentActions.end()) {
        engine::Log::Error(fmt::format("Interaction has no binding \"{}\" to run", bindingKey),
                           this);
        return;
    }
    // A filtered press does nothing at all: the action stays elected and visible, and runs once
    // the filter allows it.
    if (FilteredOut(bindingKey)) return;
    // Held here, so that the callback outlives its own withdrawal, and the hub's end.
    const ActionPtr action = current->second;
    if (action == nullptr) return;
    // The withdrawal may elect a successor, but this press does not run it, as the player was
    // shown the old action.
    if (Orphaned(*action)) {
        WithdrawOrphans();
        return;
    }
    if (!action->Sound.empty()) UI::PlaySound(action->Sound);
    // Withdrawn before the callback runs, so the callback can register a new action on the same
    // binding and have it elected. Both the list entry and the current one have to go before
    // CheckAction, which would otherwise keep or re-elect this action.
    if (action->AutoRemove) {
        std::erase(Actions, action);
        current->second = nullptr;
        CheckAction(action->BindingKey);
    }
    // Stays the last step: the callback may destroy the hub, and no member is touched after it.
    if (action->Action) action->Action();
}

template <class Match>
void Interaction::Withdraw(const Match& match) {
    // The list is purged before any election, so that CheckAction cannot pick another action that
    // is about to go.
    std::erase_if(Actions, [&](const ActionPtr& a) { return match(*a); });
    // The current entries share ownership, so a match can still be read after the list has dropped
    // it. CheckAction changes values in this map but adds or removes no entries, which keeps the
    // loop valid.
    for (auto& [binding, current] : CurrentActions) {
        if (current == nullptr || !match(*current)) continue;
        current = nullptr;
        CheckAction(binding);
    }
}

bool Interaction::WithdrawOrphans() {
    // Spares the usual case, in which no owner has died, the walk over the bindings.
    if (std::none_of(Actions.begin(), Actions.end(),
                     [](const ActionPtr& a) { return Orphaned(*a); }))
        return false;
    Withdraw(Orphaned);
    return true;
}

void Interaction::RemoveInteraction(const engine::Object& owner) {
    // Takes the owner's waiting actions as well as the shown ones, on whichever bindings they are.
    Withdraw([&](const InteractAction& a) { return IsOwner(a, owner); });
}

void Interaction::RemoveInteraction(const engine::Object& owner, std::string_view key) {
    // Both owner and key have to match, so the owner's other actions stay.
    Withdraw([&](const InteractAction& a) { return IsOwner(a, owner) && a.KeyID == key; });
}

// True for an action that is still waiting behind another, not just for a shown one.
bool Interaction::HasInteraction(const engine::Object& owner) const {
    return std::any_of(Actions.begin(), Actions.end(),
                       [&](const ActionPtr& a) { return IsOwner(*a, owner); });
}

bool Interaction::HasInteraction(const engine::Object& owner, std::string_view key) const {
    return std::any_of(Actions.begin(), Actions.end(),
                       [&](const ActionPtr& a) { return IsOwner(*a, owner) && a->KeyID == key; });
}

// Waiting actions count too, but those of dead owners do not, so a binding they leave behind is
// free for a prompt at once.
bool Interaction::HasBinding(std::string_view bindingKey) const {
    return std::any_of(Actions.begin(), Actions.end(), [&](const ActionPtr& a) {
        return a->BindingKey == bindingKey && !Orphaned(*a);
    });
}

// --- input -------------------------------------------------------------------------

void Interaction::InputPerformed(const engine::InputAction::CallbackContext& context) {
    const engine::InputAction& input = context.action();
    const auto ref = std::find_if(InputRefs.begin(), InputRefs.end(),
                                  [&](const InputRef& r) { return r.input.Get() == &input; });
    if (ref == InputRefs.end()) return;
    // Copied: a listener of the key events may end this hub.
    const std::string bindingKey = ref->bindingKey;
    // Tells after the events below whether the hub still exists; until that is checked, no member
    // may be used.
    const engine::Ref<Interaction> self = this;
    bool atRest = false;
    // Button inputs raise the key event and pass-through inputs the one with a value. Other types
    // raise neither but still go on to run the action.
    if (input.type() == engine::InputActionType::Button) {
        OnKeyTriggered.Invoke(bindingKey);
    } else if (input.type() == engine::InputActionType::PassThrough) {
        const float value = context.ReadValue<float>();
        atRest = value == 0.0f;
        OnFloatKeyTriggered.Invoke(bindingKey, value);
    }
    if (!self) return;
    // A wheel reports its return to rest as well: one notch must run one action.
    if (atRest) return;
    // Comes after the events, so their listeners hear keys while a menu is open. The check is
    // needed although menus hide the hub, because the hiding comes a frame later and the input
    // listener stays on until OnDestroy.
    if (const UI::MenuManager* root = menuManager.Get(); root != nullptr && root->HasMenuShowed())
        return;

    // A prompt stands in for the generated button, which is hidden, so the
    // key would otherwise press nothing on keyboard.
    const auto current = CurrentActions.find(bindingKey);
    if (!MobileControl() && current != CurrentActions.end() && current->second != nullptr &&
        !current->second->Button.IsUnset()) {
        Action(bindingKey);
        return;
    }
    const auto button = Buttons.find(bindingKey);
    if (button == Buttons.end()) return;
    // The press comes back through the button's click listener to Action, so a key and a click
    // take the same path.
    if (engine::Button* ui = button->second.uiButton.Get()) ui->Press();
}

// --- static facade -------------------------------------------------------------------

Interaction* Interaction::Live(std::string_view operation) {
    // The shared guard of the static functions: the operation's name goes into the log, and a null
    // result makes the caller do nothing or answer false, null or an empty table.
    Interaction* hub = singleton.Get();
    if (hub == nullptr)
        engine::Log::Error(
            fmt::format("Interaction.{}: no interaction hub is live in the scene", operation));
    return hub;
}

// This and the following overloads fill in what the caller leaves out: binding "F", no icon, an
// empty owner key, the sound "Click" and withdrawal when run.
void Interaction::Add(Callback action, std::string label, const engine::Ref<engine::Sprite>& icon,
                      const engine::Object& owner) {
    Add(std::move(action), "F", std::move(label), icon, owner, "", true, "Click");
}

void Interaction::Add(Callback action, std::string label, const engine::Ref<engine::Sprite>& icon,
                      const engine::Object& owner, std::string ownerKey) {
    Add(std::move(action), "F", std::move(label), icon, owner, std::move(ownerKey), true, "Click");
}

void Interaction::Add(Callback action, std::string label, const engine::Object& owner) {
    Add(std::move(action), "F", std::move(label), nullptr, owner, "", true, "Click");
}

void Interaction::Add(Callback action, std::string label, const engine::Object& owner,
                      std::string ownerKey) {
    Add(std::move(action), "F", std::move(label), nullptr, owner, std::move(ownerKey), true,
        "Click");
}

// The place of the strings picks the overload: two before the owner are binding and label, while
// one before and one after are label and owner key.
void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Object& owner) {
    Add(std::move(action), std::move(bindingKey), std::move(label), nullptr, owner, "", true,
        "Click");
}

void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Object& owner, std::string ownerKey) {
    Add(std::move(action), std::move(bindingKey), std::move(label), nullptr, owner,
        std::move(ownerKey), true, "Click");
}

void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Ref<engine::Sprite>& icon, const engine::Object& owner) {
    Add(std::move(action), std::move(bindingKey), std::move(label), icon, owner, "", true, "Click");
}

void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                      std::string ownerKey) {
    Add(std::move(action), std::move(bindingKey), std::move(label), icon, owner,
        std::move(ownerKey), true, "Click");
}

// From here on the caller names the sound as well, as the second string after the owner.
void Interaction::Add(Callback action, std::string label, const engine::Ref<engine::Sprite>& icon,
                      const engine::Object& owner, std::string ownerKey, std::string ClickSound) {
    Add(std::move(action), "F", std::move(label), icon, owner, std::move(ownerKey), true,
        std::move(ClickSound));
}

void Interaction::Add(Callback action, std::string label, const engine::Object& owner,
                      std::string ownerKey, std::string ClickSound) {
    Add(std::move(action), "F", std::move(label), nullptr, owner, std::move(ownerKey), true,
        std::move(ClickSound));
}

void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Object& owner, std::string ownerKey, std::string ClickSound) {
    Add(std::move(action), std::move(bindingKey), std::move(label), nullptr, owner,
        std::move(ownerKey), true, std::move(ClickSound));
}

void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                      std::string ownerKey, std::string ClickSound) {
    Add(std::move(action), std::move(bindingKey), std::move(label), icon, owner,
        std::move(ownerKey), true, std::move(ClickSound));
}

void Interaction::Add(InteractButton& button) {
    Interaction* hub = Live("Add");
    if (hub == nullptr) return;
    // The callback holds a Ref, because the hub may keep the action a little longer than the
    // prompt lives.
    const engine::Ref<InteractButton> prompt = &button;
    // The prompt is its own owner, which lets OnDisable find and withdraw it. AutoRemove is off,
    // so it can be used again and again while enabled.
    hub->AddInteraction(
        [prompt] {
            if (InteractButton* live = prompt.Get()) live->OnClick.Invoke();
        },
        button.BindingKey, button.Title, button.Icon, button, button.BindingKey, false, &button,
        "");
}

void Interaction::Remove(const engine::Object& owner) {
    // Logs an error when no hub is live, so code that may run during a scene's end should ask the
    // singleton itself, as InteractButton::OnDisable does.
    if (Interaction* hub = Live("Remove")) hub->RemoveInteraction(owner);
}

void Interaction::Remove(const engine::Object& owner, std::string_view ownerKey) {
    if (Interaction* hub = Live("Remove")) hub->RemoveInteraction(owner, ownerKey);
}

bool Interaction::Contains(const engine::Object& owner) {
    const Interaction* hub = Live("Contains");
    // False also when no hub is live.
    return hub != nullptr && hub->HasInteraction(owner);
}

bool Interaction::Contains(const engine::Object& owner, std::string_view key) {
    const Interaction* hub = Live("Contains");
    return hub != nullptr && hub->HasInteraction(owner, key);
}

bool Interaction::ContainsBinding(std::string_view bindingKey) {
    const Interaction* hub = Live("ContainsBinding");
    return hub != nullptr && hub->HasBinding(bindingKey);
}

void Interaction::Filter(const std::string& BindingKey) {
    // Replaces the earlier filter instead of adding to it.
    if (Interaction* hub = Live("Filter")) hub->FilteredBindings = std::vector{BindingKey};
}

void Interaction::Filter(const std::vector<std::string>& BindingKeys) {
    // An empty list filters nothing out.
    if (Interaction* hub = Live("Filter")) hub->FilteredBindings = BindingKeys;
}

void Interaction::ClearFilter() {
    if (Interaction* hub = Live("ClearFilter")) hub->FilteredBindings.reset();
}

engine::Button* Interaction::GetButton(std::string_view bindingKey) {
    const Interaction* hub = Live("GetButton");
    if (hub == nullptr) return nullptr;
    const auto found = hub->Buttons.find(bindingKey);
    if (found == hub->Buttons.end()) {
        engine::Log::Error(
            fmt::format("Interaction has no binding \"{}\" to give the button of", bindingKey),
            hub);
        return nullptr;
    }
    const engine::GameObject* button = found->second.button.Get();
    // A hidden button is reported as none: either nothing is elected on the binding or a prompt
    // stands in for it.
    if (button == nullptr || !button->activeSelf()) return nullptr;
    return found->second.uiButton.Get();
}

std::function<engine::Button*()> Interaction::GetButtonFunc(std::string bindingKey) {
    // Looks the button up at each call rather than once, so the result follows elections and a
    // change of hub.
    return [key = std::move(bindingKey)] { return GetButton(key); };
}

const Interaction::IconMap& Interaction::Icon() {
    // Static, so that the returned reference stays valid without a hub. A reference to a hub's own
    // table is good only while that hub lives.
    static const IconMap kNone;
    const Interaction* hub = Live("Icon");
    return hub != nullptr ? hub->defaultIcons : kNone;
}

}  // namespace Ondravex::Interactable
