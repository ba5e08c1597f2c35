#pragma once
// The interaction hub: the one place where the game offers the player a
// context action ("Throw", "Move To Chest", "Cancel" ...). Code registers an
// action under a binding key ("F", "E", "Q", "R", "T", "LMouse", "RMouse",
// "Scroll"); per binding the earliest registration still standing is current
// and shows on the button the hub made for that binding. A tap on the button,
// or the bound key, runs it with its click sound and, unless told otherwise,
// withdraws it, so the next one in line shows before the callback runs.
//
// Every bound input is also republished as a static key event, raised even
// while a menu is shown (actions do not run then) and whether or not any
// action is registered. Creating a hub empties both events: listeners join
// after the hub of their scene is created.
//
// Owners are held as Refs. An action whose owner is destroyed counts as
// withdrawn: it never runs, and the hub drops it (electing the next one) by
// its next update, or at once when its key is pressed; that press runs
// nothing, since the player pressed for a prompt that was already gone.
//
// A binding or icon key the scene did not configure is an error of the
// caller: it is logged and ignored, and an unknown icon answers "Default".
// The static operations forward to the live hub; with none they log an error
// and do nothing.

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delay_player.hpp"
#include "engine/event/event.hpp"
#include "engine/input/input_action.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"
#include "player/interaction/i_control_menu.hpp"
#include "player/interaction/interact_action.hpp"

class InteractButton;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Ondravex::UI {
class MenuManager;
}

namespace Ondravex::Interactable {

class Interaction : public engine::Behaviour {
public:
    // One configured binding, in the order the scene gives.
    struct BindingKeys {
        engine::Ref<engine::InputAction> Input;
        std::string BindingKey;
        // The key's name as the player sees it ("LMB").
        std::string Label;
        engine::Ref<engine::Sprite> Icon;
    };

    struct DefaultIcon {
        std::string Key;
        engine::Ref<engine::Sprite> Icon;
    };

    // Only matters on keyboard: Icon shows the action's icon in the key slot
    // and the key's name in the label; InputKey shows the key (its icon, else
    // its name) in the key slot and ignores action icons.
    enum class InteractButtonStyle : std::int32_t { Icon = 0, InputKey = 1 };

    // The icon table by key.
    class IconMap {
    public:
        // A key the scene did not configure is logged and answers the
        // "Default" image (none when that is missing too).
        engine::Ref<engine::Sprite> operator[](std::string_view key) const;

    private:
        friend class Interaction;
        std::map<std::string, engine::Ref<engine::Sprite>, std::less<>> icons_;
    };

    using Callback = std::function<void()>;

    Interaction() = default;
    // A copy takes the authored fields only; it registers nothing until it is created itself.
    Interaction(const Interaction& other);
    ~Interaction() override = default;

    // --- set in the scene
    // Whether touch controls are in use; without one the hub counts as on keyboard.
    engine::Ref<IControlMenu> ControlMenu;
    // Child 0: the key slot, with an image at its child 0 and a text at its
    // child 1; child 1: the label text; a UI button on it or below it.
    engine::Ref<engine::GameObject> ButtonTemplate;
    engine::Ref<engine::Transform> ButtonParent;
    // Must hold "Default"; a later entry of a key replaces an earlier one.
    std::vector<DefaultIcon> DefaultIcons;
    InteractButtonStyle ButtonStyle = InteractButtonStyle::Icon;
    std::vector<BindingKeys> DefaultBindings;
    // "Label" and "InputKey" are put in, in one pass.
    std::string LabelFormat = "Label (InputKey)";

    static inline engine::Ref<Interaction> singleton;
    // Made once per process; they outlive scene loads and are emptied when a hub is created.
    static inline engine::Event<const std::string&> OnKeyTriggered;
    static inline engine::Event<const std::string&, float> OnFloatKeyTriggered;

    // --- the static facade. Defaults: binding "F", no icon, owner key "",
    // auto-remove, sound "Click". The flag is a bool exactly, so that a text
    // never lands in it.
    static void Add(Callback action, std::string label, const engine::Ref<engine::Sprite>& icon,
                    const engine::Object& owner);
    template <std::same_as<bool> Flag>
    static void Add(Callback action, std::string label, const engine::Ref<engine::Sprite>& icon,
                    const engine::Object& owner, Flag autoRemove);
    static void Add(Callback action, std::string label, const engine::Ref<engine::Sprite>& icon,
                    const engine::Object& owner, std::string ownerKey);
    static void Add(Callback action, std::string label, const engine::Object& owner);
    template <std::same_as<bool> Flag>
    static void Add(Callback action, std::string label, const engine::Object& owner,
                    Flag autoRemove);
    static void Add(Callback action, std::string label, const engine::Object& owner,
                    std::string ownerKey);
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Object& owner);
    template <std::same_as<bool> Flag>
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Object& owner, Flag autoRemove);
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Object& owner, std::string ownerKey);
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Ref<engine::Sprite>& icon, const engine::Object& owner);
    template <std::same_as<bool> Flag>
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                    Flag autoRemove);
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                    std::string ownerKey);
    template <std::same_as<bool> Flag>
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                    std::string ownerKey, Flag autoRemove);
    template <std::same_as<bool> Flag>
    static void Add(Callback action, std::string label, const engine::Ref<engine::Sprite>& icon,
                    const engine::Object& owner, Flag autoRemove, std::string ClickSound);
    static void Add(Callback action, std::string label, const engine::Ref<engine::Sprite>& icon,
                    const engine::Object& owner, std::string ownerKey, std::string ClickSound);
    template <std::same_as<bool> Flag>
    static void Add(Callback action, std::string label, const engine::Object& owner,
                    Flag autoRemove, std::string ClickSound);
    static void Add(Callback action, std::string label, const engine::Object& owner,
                    std::string ownerKey, std::string ClickSound);
    template <std::same_as<bool> Flag>
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Object& owner, Flag autoRemove, std::string ClickSound);
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Object& owner, std::string ownerKey, std::string ClickSound);
    template <std::same_as<bool> Flag>
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                    Flag autoRemove, std::string ClickSound);
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                    std::string ownerKey, std::string ClickSound);
    template <std::same_as<bool> Flag>
    static void Add(Callback action, std::string bindingKey, std::string label,
                    const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                    std::string ownerKey, Flag autoRemove, std::string ClickSound);
    // A prompt: its action raises the prompt's OnClick, on its BindingKey, with
    // its Title and Icon, owned by it under its BindingKey, never withdrawn by
    // running, silent (the prompt plays its own click).
    static void Add(InteractButton& button);

    static void Remove(const engine::Object& owner);
    static void Remove(const engine::Object& owner, std::string_view ownerKey);
    // Over every registered action, current or waiting.
    static bool Contains(const engine::Object& owner);
    static bool Contains(const engine::Object& owner, std::string_view key);
    static bool ContainsBinding(std::string_view bindingKey);
    // From now on only these bindings run actions; the key events and the
    // buttons' visibility are not affected.
    static void Filter(const std::string& BindingKey);
    static void Filter(const std::vector<std::string>& BindingKeys);
    static void ClearFilter();
    // The UI button of the binding's generated button; none while it is hidden.
    static engine::Button* GetButton(std::string_view bindingKey);
    // Does the same look-up each time it is called.
    static std::function<engine::Button*()> GetButtonFunc(std::string bindingKey);
    static const IconMap& Icon();

    // --- the live hub
    void AddInteraction(Callback action, std::string bindingKey, std::string label,
                        engine::Ref<engine::Sprite> icon, const engine::Object& owner,
                        std::string ownerKey, bool autoRemove, std::string Sound);
    void AddInteraction(Callback action, std::string bindingKey, std::string label,
                        engine::Ref<engine::Sprite> icon, const engine::Object& owner,
                        std::string ownerKey, bool autoRemove, InteractButton* button,
                        std::string Sound);
    void RemoveInteraction(const engine::Object& owner);
    void RemoveInteraction(const engine::Object& owner, std::string_view key);
    bool HasInteraction(const engine::Object& owner) const;
    bool HasInteraction(const engine::Object& owner, std::string_view key) const;
    bool HasBinding(std::string_view bindingKey) const;
    // Runs the binding's current action, unless a filter keeps the binding out.
    void Action(std::string_view bindingKey);
    // Elects the binding's current action if it has none, and shows it.
    void CheckAction(std::string_view binding);
    // A bound input performed: the key event, then (with no menu shown) the
    // binding's button is pressed, or on keyboard a prompt's action is run.
    // A pass-through input back at 0 (the wheel at rest after a notch) raises
    // its event only.
    void InputPerformed(const engine::InputAction::CallbackContext& context);

    // The control menu's flag: touch controls are in use.
    bool MobileControl() const;

    // Makes a button per binding and enables and hears its input action.
    void Awake() override;
    // Joins the scene's UI root: the hub hides its object the frame after a
    // menu opens, and shows it again as soon as no menu is shown.
    void Start() override;
    // Drops the actions of destroyed owners.
    void Update() override;
    // Stops hearing its input actions and disables them.
    void OnDestroy() override;

private:
    struct InputRef {
        engine::Ref<engine::InputAction> input;
        std::string bindingKey;
        engine::ListenerToken token;
    };
    struct GeneratedButton {
        engine::Ref<engine::GameObject> button;
        engine::Ref<engine::Button> uiButton;
        // The key's name.
        std::string inputLabel;
    };
    using ActionPtr = std::shared_ptr<InteractAction>;

    // The live hub, or null with an error naming the call.
    static Interaction* Live(std::string_view operation);
    void MakeButton(const BindingKeys& binding);
    void ShowOnButton(const InteractAction& action, const GeneratedButton& entry);
    void ShowOnPrompt(const InteractAction& action, InteractButton& prompt,
                      const GeneratedButton& entry);
    // Drops the actions matching the test, re-electing the bindings whose current one went.
    template <class Match>
    void Withdraw(const Match& match);
    // Drops the actions whose owner is gone; true when any went.
    bool WithdrawOrphans();
    bool FilteredOut(std::string_view bindingKey) const;
    // The "Default" icon, or none when the scene configured none.
    engine::Ref<engine::Sprite> DefaultSprite() const;
    void OnMenuShowed(bool hasMenuShowed);
    void OnMenuClosed(bool hasMenuShowed);

    std::vector<ActionPtr> Actions;
    std::vector<InputRef> InputRefs;
    std::map<std::string, GeneratedButton, std::less<>> Buttons;
    std::map<std::string, ActionPtr, std::less<>> CurrentActions;
    IconMap defaultIcons;
    engine::Ref<UI::MenuManager> menuManager;
    engine::ListenerToken menuShowedToken_;
    engine::ListenerToken menuClosedToken_;
    // The hide asked by "menu showed", done a frame later unless a close comes first.
    DelayPlayer pendingHide_;
    // Unset: every binding may run.
    std::optional<std::vector<std::string>> FilteredBindings;
};

// --- templates ---------------------------------------------------------------

template <std::same_as<bool> Flag>
void Interaction::Add(Callback action, std::string label, const engine::Ref<engine::Sprite>& icon,
                      const engine::Object& owner, Flag autoRemove) {
    Add(std::move(action), "F", std::move(label), icon, owner, "", autoRemove, "Click");
}

template <std::same_as<bool> Flag>
void Interaction::Add(Callback action, std::string label, const engine::Object& owner,
                      Flag autoRemove) {
    Add(std::move(action), "F", std::move(label), nullptr, owner, "", autoRemove, "Click");
}

template <std::same_as<bool> Flag>
void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Object& owner, Flag autoRemove) {
    Add(std::move(action), std::move(bindingKey), std::move(label), nullptr, owner, "", autoRemove,
        "Click");
}

template <std::same_as<bool> Flag>
void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                      Flag autoRemove) {
    Add(std::move(action), std::move(bindingKey), std::move(label), icon, owner, "", autoRemove,
        "Click");
}

template <std::same_as<bool> Flag>
void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                      std::string ownerKey, Flag autoRemove) {
    Add(std::move(action), std::move(bindingKey), std::move(label), icon, owner,
        std::move(ownerKey), autoRemove, "Click");
}

template <std::same_as<bool> Flag>
void Interaction::Add(Callback action, std::string label, const engine::Ref<engine::Sprite>& icon,
                      const engine::Object& owner, Flag autoRemove, std::string ClickSound) {
    Add(std::move(action), "F", std::move(label), icon, owner, "", autoRemove,
        std::move(ClickSound));
}

template <std::same_as<bool> Flag>
void Interaction::Add(Callback action, std::string label, const engine::Object& owner,
                      Flag autoRemove, std::string ClickSound) {
    Add(std::move(action), "F", std::move(label), nullptr, owner, "", autoRemove,
        std::move(ClickSound));
}

template <std::same_as<bool> Flag>
void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Object& owner, Flag autoRemove, std::string ClickSound) {
    Add(std::move(action), std::move(bindingKey), std::move(label), nullptr, owner, "", autoRemove,
        std::move(ClickSound));
}

template <std::same_as<bool> Flag>
void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                      Flag autoRemove, std::string ClickSound) {
    Add(std::move(action), std::move(bindingKey), std::move(label), icon, owner, "", autoRemove,
        std::move(ClickSound));
}

template <std::same_as<bool> Flag>
void Interaction::Add(Callback action, std::string bindingKey, std::string label,
                      const engine::Ref<engine::Sprite>& icon, const engine::Object& owner,
                      std::string ownerKey, Flag autoRemove, std::string ClickSound) {
    if (Interaction* hub = Live("Add"))
        hub->AddInteraction(std::move(action), std::move(bindingKey), std::move(label), icon, owner,
                            std::move(ownerKey), autoRemove, std::move(ClickSound));
}

}  // namespace Ondravex::Interactable
