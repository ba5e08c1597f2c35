#pragma once
// The backdrop behind an open menu: a full-screen image that fades in when it
// is made, reports the first click on it, and fades out and removes itself
// when its menu closes.

#include <optional>

#include "engine/event/event.hpp"
#include "engine/math/color.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace Ondravex::UI {

class DarkBackground : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    // The alpha of the faded-in backdrop.
    float Transparency = 0.7f;
    // Seconds; 0 or less fades at once.
    float FadeDuration = 0.3f;

    engine::Ref<engine::Image> img;
    bool destroyOnFade = false;
    bool fading = false;
    float fadeTime = 0.0f;
    engine::Color FadeStartColor;
    engine::Color FadeEndColor;
    // Empty once it has fired: a backdrop reports one click at most.
    std::optional<engine::Event<>> OnClick{std::in_place};

    // Fades from the current colour to transparent, then destroys the backdrop.
    void FadeOut();

    void Awake() override;
    void Update() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    void Step(float deltaTime);
};

}  // namespace Ondravex::UI
