// The UI particles: one particle (an icon the pointer passes through), the
// money icon it shows for money, and the controller the UI root copies, laid
// over the whole canvas so its particles can fly anywhere on it.

#include <memory>
#include <string>

#include "engine/assets/assets.hpp"
#include "engine/object/prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "ui/particle/ox_round_particle_burst.hpp"

namespace Gorlanveil::UIPrefabs {

namespace {

// The content has no pictures yet: the icon stands in as an empty sprite of its name.
engine::Sprite* MoneyIcon() {
    if (auto* icon = engine::Assets::Find<engine::Sprite>(kMoneyIcon)) return icon;
    return engine::Assets::Add(
        std::make_unique<engine::Sprite>(std::string(kMoneyIcon), engine::Vector2(128, 128)));
}

const engine::PrefabRegistration kOneParticle(std::string(kParticle), [](engine::GameObject& root) {
    Place(root, {.sizeDelta = {64, 64}});
    auto& image = root.AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
});

const engine::PrefabRegistration kController(
    std::string(kParticleController), [](engine::GameObject& root) {
        Stretch(root);
        auto& controller = root.AddComponent<Ondravex::UI::Particle::OXRoundParticleBurst>();
        controller.ParticleParent = &RectOf(root);
        if (engine::GameObject* particle = engine::Prefabs::Find(kParticle))
            controller.ParticleTemplate = particle->GetComponent<engine::Image>();
        controller.MoneyIcon = MoneyIcon();
    });

}  // namespace

}  // namespace Gorlanveil::UIPrefabs
