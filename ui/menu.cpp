#include "ui/menu.hpp"

#include <utility>

#include "core/ease.hpp"
#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/time/time.hpp"
#include "ui/dark_background.hpp"
#include "ui/ui_sounds.hpp"

namespace Ondravex::UI {

namespace {

constexpr float kClosedSize = 0.01f;

}  // namespace

void Menu::Show() {
    // Shown again while its close animation runs: that close must not hide
    // the menu at its end, so the opening starts over instead.
    if (OnFadeEnd && gameObject().activeSelf()) {
        Fading = false;
        OnFadeEnd = nullptr;
        gameObject().SetActive(false);
    }
    gameObject().SetActive(true);
}

void Menu::OnEnable() {
    OnOpened.Invoke();
    PlaySound(OpenSound);
    FadeIn();
}

void Menu::FadeIn() {
    // A backdrop still fading out from the last closing goes at once, so
    // exactly one stands behind the menu.
    if (::Ondravex::UI::DarkBackground* previous = darkBG.Get())
        engine::DestroyImmediate(&previous->gameObject());
    darkBG = nullptr;

    if (DarkBackground) {
        engine::GameObject* target = &gameObject();
        if (DarkenParent && target->transform().parent() != nullptr)
            target = &target->transform().parent()->gameObject();
        if (const ::Ondravex::UI::DarkBackground* backdropTemplate = DarkBG.Get()) {
            auto& backdrop = engine::Instantiate(*backdropTemplate, target->transform().parent());
            backdrop.transform().SetSiblingIndex(target->transform().GetSiblingIndex());
            darkBG = &backdrop;
            if (ClickBGToClose && backdrop.OnClick)
                backdrop.OnClick->AddListener(*this, [this] { Close(); });
        } else {
            engine::Log::Error("Menu has no backdrop template (DarkBG) to darken with", this);
        }
    }

    SetScale(kClosedSize);
    StartScale(kClosedSize, 1.0f, OpenAnimation);
}

void Menu::Close() {
    // Its backdrop goes even when the menu was hidden some other way.
    if (::Ondravex::UI::DarkBackground* backdrop = darkBG.Get()) backdrop->FadeOut();
    // A menu that is not shown has nothing to animate; a close left pending
    // here would fire at its next opening and hide it again.
    if (!gameObject().activeInHierarchy()) {
        Fading = false;
        OnFadeEnd = nullptr;
        gameObject().SetActive(false);
        return;
    }
    PlaySound(CloseSound);
    OnFadeEnd = [this] {
        gameObject().SetActive(false);
        OnClosed.Invoke();
    };
    StartScale(transform().localScale().x, kClosedSize, CloseAnimation);
}

void Menu::PlayClickSound() {
    PlaySound("Click");
}

void Menu::Update() {
    if (Fading) Step(engine::Time::deltaTime());
}

void Menu::OnDestroy() {
    if (::Ondravex::UI::DarkBackground* backdrop = darkBG.Get()) backdrop->FadeOut();
}

void Menu::StartScale(float from, float to, Easing ease) {
    Fading = true;
    FadeTime = 0;
    FadeStartSize = from;
    FadeEndSize = to;
    easeType = ease;
    if (AnimationDuration <= 0) Step(0);
}

void Menu::Step(float deltaTime) {
    // An animation without length is over as soon as it starts.
    FadeTime = AnimationDuration > 0 ? FadeTime + deltaTime / AnimationDuration : 1.0f;
    const float eased = Ease::Evaluate(FadeTime, easeType);
    SetScale(FadeStartSize + eased * (FadeEndSize - FadeStartSize));
    if (FadeTime < 1) return;
    FadeTime = 1;
    SetScale(FadeEndSize);
    Fading = false;
    if (OnFadeEnd) {
        // Taken out first, so the callback may install the next one.
        std::function<void()> end = std::move(OnFadeEnd);
        OnFadeEnd = nullptr;
        end();
    }
}

void Menu::SetScale(float size) {
    transform().SetLocalScale(engine::Vector3(size, size, size));
}

}  // namespace Ondravex::UI
