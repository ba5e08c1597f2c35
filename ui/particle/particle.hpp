#pragma once
// The one way to show UI particles: fly icons to a counter (Collect, and
// CollectMoney to the money counter) or scatter them in place (Burst,
// BurstMoney). Each shorter form takes the rest from the live controller's
// defaults; the forms without a sound play "Money_Collect" for CollectMoney
// and nothing otherwise. With no controller live a call is dropped with a warning.

#include <optional>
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

    // Each argument left out (or given as std::nullopt) is the live
    // controller's default at the time of the call.
    using Count = std::optional<int>;
    using Seconds = std::optional<float>;
    using Length = std::optional<float>;
    using Switch = std::optional<bool>;
    using Sound = std::optional<std::string_view>;

    // Money icons from the position to the money counter.
    static void CollectMoney(Vector3 position, Count count = {}, Seconds spawnDuration = {},
                             Length radius = {}, Length size = {}, Switch scale = {},
                             Switch fade = {}, Seconds duration = {}, Sound sound = {});
    // Money icons scattered in place; like CollectMoney it needs a money counter.
    static void BurstMoney(Vector3 position, Count count = {}, Seconds spawnDuration = {},
                           Length radius = {}, Length size = {}, Switch scale = {},
                           Switch fade = {}, Seconds duration = {}, Sound sound = {});
    // The icon from the position to the end position.
    static void Collect(Vector3 position, Vector3 endPosition, const Icon& icon, Count count = {},
                        Seconds spawnDuration = {}, Length radius = {}, Length size = {},
                        Switch scale = {}, Switch fade = {}, Seconds duration = {},
                        Sound sound = {});
    // The icon scattered in place; the end position is not used.
    static void Burst(Vector3 position, Vector3 endPosition, const Icon& icon, Count count = {},
                      Seconds spawnDuration = {}, Length radius = {}, Length size = {},
                      Switch scale = {}, Switch fade = {}, Seconds duration = {}, Sound sound = {});
};

}  // namespace Ondravex::UI::Particle
