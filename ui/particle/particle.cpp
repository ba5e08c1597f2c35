/*
 * Turns four public calls into one kind of batch request to the scene's particle controller. Each
 * call packs its optional arguments into a Given and names its Family; Emit then finds the live
 * controller, settles target and icon, fills the gaps from the controller's defaults and calls its
 * batch Show. The controller has to be registered in burst beforehand, since a dropped call is not
 * queued for later.
 */
#include "ui/particle/particle.hpp"

#include <optional>
#include <string>
#include <utility>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"

namespace Ondravex::UI::Particle {

namespace {

// burst is static and belongs to no scene, so the reset hook empties it to keep an earlier
// controller from being carried over.
const engine::StaticReset kReset([] { Particle::burst = nullptr; });

// Two choices in one value: the money families take icon and target from the controller, and the
// burst families stay in place.
enum class Family { CollectMoney, BurstMoney, Collect, Burst };

// What a call gave; the rest comes from the controller's defaults.
struct Given {
    // The public calls fill these fields by position, so the order here has to match theirs;
    // swapping two of the float fields would still compile.
    std::optional<int> count = std::nullopt;
    std::optional<float> spawnDuration = std::nullopt;
    std::optional<float> radius = std::nullopt;
    std::optional<float> size = std::nullopt;
    std::optional<bool> scale = std::nullopt;
    std::optional<bool> fade = std::nullopt;
    std::optional<float> duration = std::nullopt;
    std::optional<std::string_view> sound = std::nullopt;
};

void Emit(Family family, engine::Vector3 position, engine::Vector3 endPosition,
          engine::Ref<engine::Sprite> icon, const Given& given) {
    ParticleController* controller = Particle::burst.Get();
    if (controller == nullptr) {
        engine::Log::Warning("Particles not shown: this scene has no particle controller");
        return;
    }
    const bool money = family == Family::CollectMoney || family == Family::BurstMoney;
    if (money) {
        const engine::RectTransform* counter = controller->GetMoneyCounterPosition();
        if (counter == nullptr) return;
        // Read once per call, so particles already sent keep flying to this spot if the counter
        // moves.
        endPosition = counter->position();
        icon = controller->MoneyIcon;
    }
    const bool stay = family == Family::BurstMoney || family == Family::Burst;
    const std::string_view defaultSound = family == Family::CollectMoney ? "Money_Collect" : "";
    // value_or replaces only what was left out: with the defaults as declared, a count of 5 alone
    // gives 5 particles over 0.2 seconds, while an explicit count of 0 stays 0 and shows nothing.
    // The sound is copied into a string because the batch can run on after this call, when the
    // caller's text may be gone.
    controller->Show(position, endPosition, given.radius.value_or(controller->DefaultRadius), stay,
                     std::move(icon), given.size.value_or(controller->DefaultSize),
                     given.scale.value_or(controller->DefaultScale),
                     given.fade.value_or(controller->DefaultFade),
                     given.count.value_or(controller->DefaultBurstCount),
                     given.spawnDuration.value_or(controller->DefaultSpawnDuration),
                     given.duration.value_or(controller->DefaultDuration),
                     std::string(given.sound.value_or(defaultSound)));
}

}  // namespace

void Particle::CollectMoney(Vector3 position, Count count, Seconds spawnDuration, Length radius,
                            Length size, Switch scale, Switch fade, Seconds duration, Sound sound) {
    // Emit supplies the end position and the icon for the money families, so neither is given
    // here.
    Emit(Family::CollectMoney, position, {}, nullptr,
         Given{count, spawnDuration, radius, size, scale, fade, duration, sound});
}

void Particle::BurstMoney(Vector3 position, Count count, Seconds spawnDuration, Length radius,
                          Length size, Switch scale, Switch fade, Seconds duration, Sound sound) {
    Emit(Family::BurstMoney, position, {}, nullptr,
         Given{count, spawnDuration, radius, size, scale, fade, duration, sound});
}

void Particle::Collect(Vector3 position, Vector3 endPosition, const Icon& icon, Count count,
                       Seconds spawnDuration, Length radius, Length size, Switch scale, Switch fade,
                       Seconds duration, Sound sound) {
    Emit(Family::Collect, position, endPosition, icon,
         Given{count, spawnDuration, radius, size, scale, fade, duration, sound});
}

void Particle::Burst(Vector3 position, Vector3 endPosition, const Icon& icon, Count count,
                     Seconds spawnDuration, Length radius, Length size, Switch scale, Switch fade,
                     Seconds duration, Sound sound) {
    Emit(Family::Burst, position, endPosition, icon,
         Given{count, spawnDuration, radius, size, scale, fade, duration, sound});
}

}  // namespace Ondravex::UI::Particle
