#include "ui/particle/particle.hpp"

#include <optional>
#include <string>
#include <utility>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"

namespace Ondravex::UI::Particle {

namespace {

const engine::StaticReset kReset([] { Particle::burst = nullptr; });

enum class Family { CollectMoney, BurstMoney, Collect, Burst };

// What a call gave; the rest comes from the controller's defaults.
struct Given {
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
        endPosition = counter->position();
        icon = controller->MoneyIcon;
    }
    const bool stay = family == Family::BurstMoney || family == Family::Burst;
    const std::string_view defaultSound = family == Family::CollectMoney ? "Money_Collect" : "";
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

void Particle::CollectMoney(Vector3 position) {
    Emit(Family::CollectMoney, position, {}, nullptr, {});
}

void Particle::CollectMoney(Vector3 position, int count) {
    Emit(Family::CollectMoney, position, {}, nullptr, {.count = count});
}

void Particle::CollectMoney(Vector3 position, int count, float spawnDuration) {
    Emit(Family::CollectMoney, position, {}, nullptr,
         {.count = count, .spawnDuration = spawnDuration});
}

void Particle::CollectMoney(Vector3 position, int count, float spawnDuration, float radius) {
    Emit(Family::CollectMoney, position, {}, nullptr,
         {.count = count, .spawnDuration = spawnDuration, .radius = radius});
}

void Particle::CollectMoney(Vector3 position, int count, float spawnDuration, float radius,
                            float size) {
    Emit(Family::CollectMoney, position, {}, nullptr,
         {.count = count, .spawnDuration = spawnDuration, .radius = radius, .size = size});
}

void Particle::CollectMoney(Vector3 position, int count, float spawnDuration, float radius,
                            float size, bool scale) {
    Emit(Family::CollectMoney, position, {}, nullptr,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale});
}

void Particle::CollectMoney(Vector3 position, int count, float spawnDuration, float radius,
                            float size, bool scale, bool fade) {
    Emit(Family::CollectMoney, position, {}, nullptr,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade});
}

void Particle::CollectMoney(Vector3 position, int count, float spawnDuration, float radius,
                            float size, bool scale, bool fade, float duration) {
    Emit(Family::CollectMoney, position, {}, nullptr,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade,
          .duration = duration});
}

void Particle::CollectMoney(Vector3 position, int count, float spawnDuration, float radius,
                            float size, bool scale, bool fade, float duration,
                            std::string_view sound) {
    Emit(Family::CollectMoney, position, {}, nullptr,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade,
          .duration = duration,
          .sound = sound});
}

void Particle::BurstMoney(Vector3 position) {
    Emit(Family::BurstMoney, position, {}, nullptr, {});
}

void Particle::BurstMoney(Vector3 position, int count) {
    Emit(Family::BurstMoney, position, {}, nullptr, {.count = count});
}

void Particle::BurstMoney(Vector3 position, int count, float spawnDuration) {
    Emit(Family::BurstMoney, position, {}, nullptr,
         {.count = count, .spawnDuration = spawnDuration});
}

void Particle::BurstMoney(Vector3 position, int count, float spawnDuration, float radius) {
    Emit(Family::BurstMoney, position, {}, nullptr,
         {.count = count, .spawnDuration = spawnDuration, .radius = radius});
}

void Particle::BurstMoney(Vector3 position, int count, float spawnDuration, float radius,
                          float size) {
    Emit(Family::BurstMoney, position, {}, nullptr,
         {.count = count, .spawnDuration = spawnDuration, .radius = radius, .size = size});
}

void Particle::BurstMoney(Vector3 position, int count, float spawnDuration, float radius,
                          float size, bool scale) {
    Emit(Family::BurstMoney, position, {}, nullptr,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale});
}

void Particle::BurstMoney(Vector3 position, int count, float spawnDuration, float radius,
                          float size, bool scale, bool fade) {
    Emit(Family::BurstMoney, position, {}, nullptr,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade});
}

void Particle::BurstMoney(Vector3 position, int count, float spawnDuration, float radius,
                          float size, bool scale, bool fade, float duration) {
    Emit(Family::BurstMoney, position, {}, nullptr,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade,
          .duration = duration});
}

void Particle::BurstMoney(Vector3 position, int count, float spawnDuration, float radius,
                          float size, bool scale, bool fade, float duration,
                          std::string_view sound) {
    Emit(Family::BurstMoney, position, {}, nullptr,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade,
          .duration = duration,
          .sound = sound});
}

void Particle::Collect(Vector3 position, Vector3 endPosition, const Icon& icon) {
    Emit(Family::Collect, position, endPosition, icon, {});
}

void Particle::Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count) {
    Emit(Family::Collect, position, endPosition, icon, {.count = count});
}

void Particle::Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                       float spawnDuration) {
    Emit(Family::Collect, position, endPosition, icon,
         {.count = count, .spawnDuration = spawnDuration});
}

void Particle::Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                       float spawnDuration, float radius) {
    Emit(Family::Collect, position, endPosition, icon,
         {.count = count, .spawnDuration = spawnDuration, .radius = radius});
}

void Particle::Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                       float spawnDuration, float radius, float size) {
    Emit(Family::Collect, position, endPosition, icon,
         {.count = count, .spawnDuration = spawnDuration, .radius = radius, .size = size});
}

void Particle::Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                       float spawnDuration, float radius, float size, bool scale) {
    Emit(Family::Collect, position, endPosition, icon,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale});
}

void Particle::Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                       float spawnDuration, float radius, float size, bool scale, bool fade) {
    Emit(Family::Collect, position, endPosition, icon,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade});
}

void Particle::Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                       float spawnDuration, float radius, float size, bool scale, bool fade,
                       float duration) {
    Emit(Family::Collect, position, endPosition, icon,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade,
          .duration = duration});
}

void Particle::Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                       float spawnDuration, float radius, float size, bool scale, bool fade,
                       float duration, std::string_view sound) {
    Emit(Family::Collect, position, endPosition, icon,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade,
          .duration = duration,
          .sound = sound});
}

void Particle::Burst(Vector3 position, Vector3 endPosition, const Icon& icon) {
    Emit(Family::Burst, position, endPosition, icon, {});
}

void Particle::Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count) {
    Emit(Family::Burst, position, endPosition, icon, {.count = count});
}

void Particle::Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                     float spawnDuration) {
    Emit(Family::Burst, position, endPosition, icon,
         {.count = count, .spawnDuration = spawnDuration});
}

void Particle::Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                     float spawnDuration, float radius) {
    Emit(Family::Burst, position, endPosition, icon,
         {.count = count, .spawnDuration = spawnDuration, .radius = radius});
}

void Particle::Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                     float spawnDuration, float radius, float size) {
    Emit(Family::Burst, position, endPosition, icon,
         {.count = count, .spawnDuration = spawnDuration, .radius = radius, .size = size});
}

void Particle::Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                     float spawnDuration, float radius, float size, bool scale) {
    Emit(Family::Burst, position, endPosition, icon,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale});
}

void Particle::Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                     float spawnDuration, float radius, float size, bool scale, bool fade) {
    Emit(Family::Burst, position, endPosition, icon,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade});
}

void Particle::Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                     float spawnDuration, float radius, float size, bool scale, bool fade,
                     float duration) {
    Emit(Family::Burst, position, endPosition, icon,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade,
          .duration = duration});
}

void Particle::Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                     float spawnDuration, float radius, float size, bool scale, bool fade,
                     float duration, std::string_view sound) {
    Emit(Family::Burst, position, endPosition, icon,
         {.count = count,
          .spawnDuration = spawnDuration,
          .radius = radius,
          .size = size,
          .scale = scale,
          .fade = fade,
          .duration = duration,
          .sound = sound});
}

}  // namespace Ondravex::UI::Particle
