#pragma once
// The open and close animation of a menu panel: it pops open (scale from 0.01
// to 1, with its open sound and an optional dark backdrop) every time its
// object is activated, and Close shrinks it back, then deactivates it.

#include <functional>
#include <string>

#include "core/easing.hpp"
#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::UI {

class DarkBackground;

class Menu : public engine::Behaviour {
public:
    // The backdrop's template.
    engine::Ref<::Ondravex::UI::DarkBackground> DarkBG;
    // Make a backdrop when the menu opens.
    bool DarkBackground = true;
    bool ClickBGToClose = true;
    // Darken behind the menu's parent instead of behind the menu.
    bool DarkenParent = false;
    // Seconds; 0 or less completes an animation at once.
    float AnimationDuration = 0.3f;
    Easing OpenAnimation = Easing::BackOut;
    Easing CloseAnimation = Easing::BackIn;
    std::string OpenSound = "Menu_Open";
    std::string CloseSound = "Menu_Close";
    engine::Event<> OnOpened;
    engine::Event<> OnClosed;

    // The live backdrop, or none.
    engine::Ref<::Ondravex::UI::DarkBackground> darkBG;
    bool Fading = false;
    float FadeTime = 0.0f;
    float FadeStartSize = 0.0f;
    float FadeEndSize = 1.0f;
    Easing easeType = Easing::Linear;
    std::function<void()> OnFadeEnd;

    // Activates the menu's object, which opens it.
    void Show();
    // Fades the backdrop out, shrinks the panel, then deactivates it and raises OnClosed.
    void Close();
    void PlayClickSound();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FadeIn();
    void StartScale(float from, float to, Easing ease);
    void Step(float deltaTime);
    void SetScale(float size);
};

}  // namespace Ondravex::UI
