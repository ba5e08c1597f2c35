/*
 * Drives one fade at a time over an image's colour. Awake and FadeOut set the start and end
 * colours and reset fadeTime, the finished fraction of the fade; Update advances it through Step
 * until the end colour is reached, where a fade-out also destroys the object.
 */
#include "ui/dark_background.hpp"

#include "engine/math/mathf.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"

namespace Ondravex::UI {

void DarkBackground::Awake() {
    img = GetComponent<engine::Image>();
    FadeStartColor = engine::Color(0, 0, 0, 0);
    FadeEndColor = engine::Color(0, 0, 0, Transparency);
    fadeTime = 0;
    fading = true;
    if (engine::Image* image = img.Get()) image->color = FadeStartColor;
    if (FadeDuration <= 0) Step(0);
}

void DarkBackground::Update() {
    if (fading) Step(engine::Time::deltaTime());
}

void DarkBackground::FadeOut() {
    destroyOnFade = true;
    fading = true;
    fadeTime = 0;
    const engine::Image* image = img.Get();
    // Starting from the colour on screen avoids a jump when the menu closes halfway through the
    // fade-in.
    FadeStartColor = image != nullptr ? image->color : engine::Color(0, 0, 0, 0);
    FadeEndColor = engine::Color(0, 0, 0, 0);
    if (FadeDuration <= 0) Step(0);
}

// With FadeDuration 0.3, a frame of 0.03 seconds adds 0.1, so the fade takes about ten frames.
void DarkBackground::Step(float deltaTime) {
    // A fade without length is over as soon as it starts.
    fadeTime = FadeDuration > 0 ? fadeTime + deltaTime / FadeDuration : 1.0f;
    engine::Image* image = img.Get();
    if (image != nullptr)
        image->color =
            engine::Color::Lerp(FadeStartColor, FadeEndColor, engine::Mathf::Clamp01(fadeTime));
    if (fadeTime < 1) return;
    if (image != nullptr) image->color = FadeEndColor;
    if (destroyOnFade) engine::Destroy(&gameObject());
    fading = false;
}

void DarkBackground::OnPointerClick(engine::PointerEventData&) {
    if (!OnClick) return;
    // A listener may destroy the backdrop, so this reference is tested before OnClick is touched
    // again.
    const engine::Ref<DarkBackground> self(this);
    OnClick->Invoke();
    if (self) OnClick.reset();
}

}  // namespace Ondravex::UI
