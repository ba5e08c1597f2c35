/*
 * Ties a scene prompt to the interaction hub for as long as it is enabled. Enabling makes sure
 * there is a button and a fader, then registers the prompt unless its binding is taken, and
 * disabling withdraws it. Taps arrive at Click, key presses through the hub, and both end in
 * OnClick.
 */
#include "player/interaction/interact_button.hpp"

#include <fmt/format.h>

#include "core/ondravex_localizer.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "player/interaction/interaction.hpp"
#include "ui/ui_sounds.hpp"

using Ondravex::Interactable::Interaction;

namespace {

// Gives null past the last child, so a prompt with fewer children is filled as far as it goes.
engine::GameObject* ChildObject(engine::Transform& parent, int index) {
    return index < parent.childCount() ? &parent.GetChild(index).gameObject() : nullptr;
}

}  // namespace

// clickToken_ is left out on purpose of the list: OnEnable subscribes just when the token is
// unset, so a copied token would leave the copy deaf to its clicks.
InteractButton::InteractButton(const InteractButton& other)
    : engine::Behaviour(other),
      Icon(other.Icon),
      Title(other.Title),
      BindingKey(other.BindingKey),
      HideOnStandalone(other.HideOnStandalone),
      LabelFormat(other.LabelFormat),
      ClickSound(other.ClickSound),
      Localize(other.Localize),
      OnClick(other.OnClick),
      group(other.group),
      ownButton_(other.ownButton_) {}

void InteractButton::OnEnable() {
    engine::Button* button = GetComponent<engine::Button>();
    // A button that was already on the object gets no listener here; just the one added by this
    // prompt does.
    if (button == nullptr) {
        button = &gameObject().AddComponent<engine::Button>();
        ownButton_ = button;
    }
    // A copy has its own button but not the listener that brings its clicks here.
    if (button == ownButton_.Get() && !clickToken_.IsSet())
        clickToken_ = button->onClick.AddListener(*this, [this] { Click(); });
    if (!group) {
        engine::CanvasGroup* fader = GetComponent<engine::CanvasGroup>();
        group = fader != nullptr ? fader : &gameObject().AddComponent<engine::CanvasGroup>();
    }

    const Interaction* hub = Interaction::singleton.Get();
    // A missing hub counts as keyboard.
    if (HideOnStandalone && (hub == nullptr || !hub->MobileControl())) {
        group->SetAlpha(0);
        group->blocksRaycasts = false;
        group->interactable = false;
    }

    // Has to come before Add, since the prompt's own registration would count as well. Switching
    // the object off leaves the other action alone, because OnDisable withdraws only what this
    // prompt owns.
    if (Interaction::ContainsBinding(BindingKey)) {
        engine::Log::Info(
            fmt::format("Interaction Already Have \"{}\" Binding, Disabling Button", BindingKey),
            this);
        gameObject().SetActive(false);
        return;
    }
    // Reported by ContainsBinding.
    if (hub == nullptr) return;
    // Listeners added by code before this enabling are dropped, so they have to be added after it.
    OnClick.RemoveAllListeners();
    Interaction::Add(*this);
}

void InteractButton::OnDisable() {
    // Quietly: at a scene's end the hub may be gone before its prompts.
    Interaction* hub = Interaction::singleton.Get();
    if (hub != nullptr && hub->HasInteraction(*this)) hub->RemoveInteraction(*this);
}

void InteractButton::Click() {
    // A key press reaches OnClick through the hub without passing here, so this sound belongs to
    // taps.
    if (!ClickSound.empty()) Ondravex::UI::PlaySound(ClickSound);
    OnClick.Invoke();
}

void InteractButton::UpdateTexts(const std::string& title, const engine::Ref<engine::Sprite>& icon,
                                 bool ShowBindingIcon) {
    ShowTexts(Localize ? Ondravex::OndravexLocalizer::Localize(title) : title, icon,
              ShowBindingIcon);
}

void InteractButton::ShowTexts(const std::string& title, const engine::Ref<engine::Sprite>& icon,
                               bool ShowBindingIcon) {
    engine::GameObject* key = ChildObject(transform(), 0);
    engine::GameObject* picture = ChildObject(transform(), 1);
    engine::GameObject* heading = ChildObject(transform(), 2);
    // The title is the last child needed, so its absence covers the other two; whichever children
    // exist are still filled in.
    if (heading == nullptr)
        engine::Log::Error(
            "A prompt button needs a key text, an icon image and a title text as its first "
            "three children",
            this);
    if (key != nullptr) {
        key->SetActive(!ShowBindingIcon);
        if (auto* text = key->GetComponent<engine::Text>()) text->text = BindingKey;
    }
    if (picture != nullptr) {
        picture->SetActive(ShowBindingIcon);
        if (auto* image = picture->GetComponent<engine::Image>()) image->sprite = icon;
    }
    if (heading != nullptr)
        if (auto* text = heading->GetComponent<engine::Text>()) text->text = title;
}
