#pragma once
// The one way to show UI particles: fly icons to a counter (Collect, and
// CollectMoney to the money counter) or scatter them in place (Burst,
// BurstMoney). Each shorter form takes the rest from the live controller's
// defaults; the forms without a sound play "Money_Collect" for CollectMoney
// and nothing otherwise. With no controller live a call is dropped with a warning.

#include <string_view>

#include "engine/math/vector3.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/sprite.hpp"
#include "ui/particle/particle_controller.hpp"

namespace Ondravex::UI::Particle {

class Particle {
public:
    using Vector3 = engine::Vector3;
    using Icon = engine::Ref<engine::Sprite>;

    // Set by the UI root.
    static inline engine::Ref<ParticleController> burst;

    // Money icons from the position to the money counter.
    static void CollectMoney(Vector3 position);
    static void CollectMoney(Vector3 position, int count);
    static void CollectMoney(Vector3 position, int count, float spawnDuration);
    static void CollectMoney(Vector3 position, int count, float spawnDuration, float radius);
    static void CollectMoney(Vector3 position, int count, float spawnDuration, float radius,
                             float size);
    static void CollectMoney(Vector3 position, int count, float spawnDuration, float radius,
                             float size, bool scale);
    static void CollectMoney(Vector3 position, int count, float spawnDuration, float radius,
                             float size, bool scale, bool fade);
    static void CollectMoney(Vector3 position, int count, float spawnDuration, float radius,
                             float size, bool scale, bool fade, float duration);
    static void CollectMoney(Vector3 position, int count, float spawnDuration, float radius,
                             float size, bool scale, bool fade, float duration,
                             std::string_view sound);

    // Money icons scattered in place; like CollectMoney it needs a money counter.
    static void BurstMoney(Vector3 position);
    static void BurstMoney(Vector3 position, int count);
    static void BurstMoney(Vector3 position, int count, float spawnDuration);
    static void BurstMoney(Vector3 position, int count, float spawnDuration, float radius);
    static void BurstMoney(Vector3 position, int count, float spawnDuration, float radius,
                           float size);
    static void BurstMoney(Vector3 position, int count, float spawnDuration, float radius,
                           float size, bool scale);
    static void BurstMoney(Vector3 position, int count, float spawnDuration, float radius,
                           float size, bool scale, bool fade);
    static void BurstMoney(Vector3 position, int count, float spawnDuration, float radius,
                           float size, bool scale, bool fade, float duration);
    static void BurstMoney(Vector3 position, int count, float spawnDuration, float radius,
                           float size, bool scale, bool fade, float duration,
                           std::string_view sound);

    // The icon from the position to the end position.
    static void Collect(Vector3 position, Vector3 endPosition, const Icon& icon);
    static void Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count);
    static void Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                        float spawnDuration);
    static void Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                        float spawnDuration, float radius);
    static void Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                        float spawnDuration, float radius, float size);
    static void Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                        float spawnDuration, float radius, float size, bool scale);
    static void Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                        float spawnDuration, float radius, float size, bool scale, bool fade);
    static void Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                        float spawnDuration, float radius, float size, bool scale, bool fade,
                        float duration);
    static void Collect(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                        float spawnDuration, float radius, float size, bool scale, bool fade,
                        float duration, std::string_view sound);

    // The icon scattered in place; the end position is not used.
    static void Burst(Vector3 position, Vector3 endPosition, const Icon& icon);
    static void Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count);
    static void Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                      float spawnDuration);
    static void Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                      float spawnDuration, float radius);
    static void Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                      float spawnDuration, float radius, float size);
    static void Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                      float spawnDuration, float radius, float size, bool scale);
    static void Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                      float spawnDuration, float radius, float size, bool scale, bool fade);
    static void Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                      float spawnDuration, float radius, float size, bool scale, bool fade,
                      float duration);
    static void Burst(Vector3 position, Vector3 endPosition, const Icon& icon, int count,
                      float spawnDuration, float radius, float size, bool scale, bool fade,
                      float duration, std::string_view sound);
};

}  // namespace Ondravex::UI::Particle
