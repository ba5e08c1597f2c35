#pragma once
// Draws the UI particles: small icons that fly from a point to a counter or
// scatter around a point, pooled under the controller's particle parent. The
// UI root makes one per scene and hands it to the Particle facade.

#include <string>
#include <string_view>

#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "ui/ui_visibility.hpp"

namespace Ondravex::UI {
class MenuManager;
}

namespace Ondravex::UI::Particle {

class ParticleController : public engine::Behaviour {
public:
    UIVisibility Visibility = UIVisibility::InFront;
    // One particle as authored; every particle is a copy of it.
    engine::Ref<engine::Image> ParticleTemplate;
    // Where the pool and the flying particles live.
    engine::Ref<engine::RectTransform> ParticleParent;
    // The icon of the money forms.
    engine::Ref<engine::Sprite> MoneyIcon;
    // With no money counter visible, fly to the first listed one anyway.
    bool TargetToDisabledMoneyCounter = false;
    int DefaultBurstCount = 30;
    // Seconds one particle lives, before its random share is taken.
    float DefaultDuration = 1.0f;
    // Seconds over which one call's particles appear.
    float DefaultSpawnDuration = 0.2f;
    // UI units around the start over which the particles scatter.
    float DefaultRadius = 100.0f;
    float DefaultSize = 1.0f;
    bool DefaultFade = true;
    // Pop in and shrink out.
    bool DefaultScale = true;

    // Parked particles, under an inactive object so they are not drawn.
    engine::Ref<engine::Transform> particlePool;
    // The parent of the particles in flight.
    engine::Ref<engine::Transform> activeParticles;
    // The scene's UI root, looked up on first use.
    engine::Ref<MenuManager> menuManager;

    // The creation step: makes the pool and the parent of flying particles.
    void Awake() override;

    // One call's batch: count particles spread evenly over spawnDuration
    // seconds, the sound played once at its start. A stay batch scatters in place.
    virtual void Show(engine::Vector3 startPosition, engine::Vector3 endPosition, float radius,
                      bool stay, engine::Ref<engine::Sprite> icon, float size, bool scale,
                      bool fade, int count, float spawnDuration, float duration, std::string sound);
    // One particle of a batch.
    virtual void Show(engine::Vector3 startPosition, engine::Vector3 endPosition, float radius,
                      bool stay, const engine::Ref<engine::Sprite>& icon, float size, bool scale,
                      bool fade, float duration, std::string_view sound) = 0;
    // The first visible money counter of the UI root (or the first listed one,
    // when allowed); null, with an error logged, when there is none.
    virtual engine::RectTransform* GetMoneyCounterPosition();

protected:
    ParticleController() = default;
    ParticleController(const ParticleController&) = default;

private:
    engine::Routine ShowBatch(engine::Vector3 startPosition, engine::Vector3 endPosition,
                              float radius, bool stay, engine::Ref<engine::Sprite> icon, float size,
                              bool scale, bool fade, int count, float spawnDuration, float duration,
                              std::string sound);
};

}  // namespace Ondravex::UI::Particle
