#pragma once
// A prompt button a designer places in a scene. While its object is enabled
// it is the action of its binding on the interaction hub, and stands in for
// the hub's own button of that binding; a tap on it, or on keyboard the bound
// key, raises OnClick. Children by index: 0 a text showing the key, 1 an
// image showing the icon, 2 the title text.

#include <string>

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {
class Button;
}
namespace Ondravex::Interactable {
class Interaction;
}

class InteractButton : public engine::Behaviour {
public:
    InteractButton() = default;
    // A copy listens to no click until it is enabled itself.
    InteractButton(const InteractButton& other);
    ~InteractButton() override = default;

    engine::Ref<engine::Sprite> Icon;
    std::string Title;
    std::string BindingKey = "F";
    // On keyboard the prompt is see-through and untouchable; its key still works.
    bool HideOnStandalone = true;
    std::string LabelFormat = "Label (InputKey)";
    std::string ClickSound = "Click";
    // The title is a localization key.
    bool Localize = true;
    engine::Event<> OnClick;
    // Fades, and lets or keeps the pointer off, everything under the prompt.
    engine::Ref<engine::CanvasGroup> group;

    // Registers on the hub, unless its binding already has an action: then
    // it logs so and switches its own object off.
    void OnEnable() override;
    void OnDisable() override;

    // Shows the key text or the icon (the icon when the flag is set) and the
    // title, localized when Localize is set.
    void UpdateTexts(const std::string& title, const engine::Ref<engine::Sprite>& icon,
                     bool ShowBindingIcon);

private:
    friend class Ondravex::Interactable::Interaction;

    // UpdateTexts without the localizing: the hub hands in a title whose label part it
    // localized already, so that the key's name is not looked up along with it.
    void ShowTexts(const std::string& title, const engine::Ref<engine::Sprite>& icon,
                   bool ShowBindingIcon);
    void Click();

    // The button this prompt added to itself, and whether its click reaches this prompt.
    engine::Ref<engine::Button> ownButton_;
    engine::ListenerToken clickToken_;
};
